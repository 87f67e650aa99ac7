// The static-table actions: the list of table sets with their checksums, and one set's tables.
#pragma once

#include <string>

namespace server {

class GameServer;

// "model/List" answers model/List.json of the data folder with each listed set's "checksum" filled
// in: a positive 64-bit hash of the file model/tables/<key>.json, so that a changed file lists a new
// checksum. "model/Detail" answers that file for the form field "key".
void registerModelActions(GameServer& server);
// The same over another folder (holding List.json and tables/), for tests and benchmarks.
void registerModelActions(GameServer& server, std::string modelDir);

// The checksum listed for a table file's content.
long long modelChecksum(const std::string& content);

}  // namespace server
