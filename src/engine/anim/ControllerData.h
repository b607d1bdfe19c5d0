#pragma once
// Small readers for controller files: each throws a DataError at the offending value.
#include <initializer_list>
#include <string>

#include "engine/core/Value.h"

namespace engine::animdata {

// `v` must be a map whose keys are all in `allowed`.
void OnlyKeys(const Value& v, std::initializer_list<const char*> allowed, const char* what);
const Value& RequireKey(const Value& map, const char* key);
bool Bool(const Value& v);
float Number(const Value& v, const char* what);
float NonNegative(const Value& v, const char* what);
const std::string& Text(const Value& v, const char* what);

}  // namespace engine::animdata
