// The preference store's file as tests read it back.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The file's rows in the order they were written (each written row takes the next rowid): "key=text",
// or "key=#n" for an integer.
inline std::vector<std::string> prefsRowsInWriteOrder(const std::filesystem::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, text_value, int_value FROM prefs ORDER BY rowid", -1, &st,
                                 nullptr),
              SQLITE_OK);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string row = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (sqlite3_column_int(st, 1) == 1)
            row += "=" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        else
            row += "=#" + std::to_string(sqlite3_column_int(st, 3));
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

}  // namespace testing_support
