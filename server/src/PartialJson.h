// A few members of a large data file, read from its bytes without building the document of the whole file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FileCache.h"

namespace server {

// A member's path from the document: object keys, kEach for every element of an array.
using JsonPath = std::vector<std::string>;
inline const std::string kEach = "[]";

// The content's JSON object with only the members at paths and the objects and arrays on their way, each
// member as the parse of the whole file holds it (of repeated keys the last). A member that is absent is
// left out. An array passed with kEach keeps every element: an object with the members the paths name
// after it, anything else whole. None when the content is no JSON object, or a value on a path's way is
// not what the path passes through (an object for a key, an array for kEach): the whole parse then reads
// such a file as it always did.
std::optional<nlohmann::json> readPartial(const FileContent& content, const std::vector<JsonPath>& paths);

// readObject(path) as far as the members at paths go: the partial object, or the whole parse when the
// partial read gives none; none when the file cannot be read or is no object.
std::shared_ptr<const nlohmann::json> readObjectPart(const std::string& path, const std::vector<JsonPath>& paths);

}  // namespace server
