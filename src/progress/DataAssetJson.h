#pragma once
// The JSON side of data assets (DataAsset.h): reading a record from a parsed tree and writing
// one out, for the loader itself and the tools that feed it JSON.
#include "platform/engine/ReflectionJson.h"
#include "progress/DataAsset.h"

namespace DataAsset {

// Reads a record's fields from a parsed JSON object.
LoadError LoadFields(const Json& doc, const FieldsFn& fields, References& references);
// The fields as JSON, references written as "template:..." paths.
Json Save(const FieldsFn& fields);

}  // namespace DataAsset
