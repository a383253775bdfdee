#pragma once
// The plain side of the benchmarks that measure against SQLite itself: a
// statement run straight on a handle, the program ending on its error.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace orvbench {

inline void EjecutarSql(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "error");
        sqlite3_free(error);
        std::exit(1);
    }
}

}  // namespace orvbench
