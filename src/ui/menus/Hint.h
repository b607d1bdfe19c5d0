#pragma once
#include <deque>
#include <string>
#include <vector>

// One hint handed out: the next of the nine texts in the current random order. The deal is
// class-wide and lives for the process, so the order goes on across scene loads; a new random
// order starts when the ninth text of the last one has been handed out.
class Hint {
public:
    Hint();
    const std::string& Value() const { return _value; }

    // The nine texts, in the table's order.
    static const std::vector<std::string>& Texts();
    // Back to a fresh deal (tests).
    static void ResetDeal();

private:
    static void Deal();
    std::string _value;
    static std::deque<std::string> hintsQueue;
    static std::vector<std::string> randomizableHints;
};
