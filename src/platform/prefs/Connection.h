#pragma once
// One open SQLite connection to a preference database, with its statements prepared once.
// Internal to the preference store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct OpenError {
  int code = 0;          // the SQLite result code
  std::string message;   // what went wrong, for the log
  // True when the file itself is at fault (not a database, corrupt, wrong schema, cannot be
  // opened) and moving it aside will help; false when it is only busy (another running copy).
  bool FileIsAtFault() const;
};

struct Connection {
  // Opens `path` (or ":memory:"), switches to WAL with full sync, checks the file's integrity
  // and schema and creates the table in an empty database. Null with `error` set on failure.
  static std::unique_ptr<Connection> Open(const std::string& path, OpenError& error);

  std::optional<std::int64_t> Read(std::string_view key);  // nullopt: no such key (or failure)
  bool Write(std::string_view key, std::int64_t value);
  bool Delete(std::string_view key);
  bool DeleteAll();

  // Every statement is declared after the database so it is finalised before the close.
  Database db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;

 private:
  bool Prepare(OpenError& error);
  bool Run(sqlite3_stmt* statement, std::string_view what);
};

}  // namespace prefs
