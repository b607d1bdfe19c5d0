#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A custom event: a name and text fields, as the analytics service records them.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;
};

// An event kept in the outbox, with the number it has there.
struct StoredAnalyticsEvent {
    long long id = 0;
    AnalyticsEvent event;
};

// Where the outbox delivers to: the analytics service of a later host integration. True when
// the service took the event (it is then acknowledged and leaves the outbox).
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual bool Deliver(const StoredAnalyticsEvent& event) = 0;
};

}  // namespace platform
