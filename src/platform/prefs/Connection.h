#pragma once
// One open SQLite connection to a preference database, with its statements prepared once.
// Internal to the preference store.
#include <cstdint>
#include <functional>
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
  // True only when SQLite found the file damaged (not a database, corrupt) or it holds
  // something other than our table: moving it aside helps. Every other failure (busy, a full
  // disk, an I/O error, a read-only file or folder) says nothing about the file's contents.
  bool FileIsAtFault() const;
};

// How long a call waits for another program that holds the file. Opening happens once and
// may wait; writes happen on the main thread during play and must not stall a frame.
inline constexpr int kOpenBusyMs = 2000;
inline constexpr int kWriteBusyMs = 20;

struct Connection {
  // Opens `path` (or ":memory:"), switches to WAL with full sync, checks the file's integrity
  // and schema and creates the table in an empty database. An existing file is checked
  // through a read-only connection first, so a damaged one is left exactly as it was (its
  // journal not replayed into it, not checkpointed, not deleted). Null with `error` set on
  // failure.
  static std::unique_ptr<Connection> Open(const std::string& path, OpenError& error);
  // A read-only connection to an existing preference file, for reading what it holds.
  static std::unique_ptr<Connection> OpenReadOnly(const std::string& path, OpenError& error);

  // Every (key, value) row, in key order. False when reading failed.
  bool ForEachValue(const std::function<void(std::string_view, std::int64_t)>& visit);

  // nullopt: no such key. `rc` receives the SQLite result (SQLITE_OK when it worked).
  // `exact`, when given, is cleared for a value not stored as an integer (text, a real number,
  // a blob: read as SQLite converts it) and for a NULL, which reads as no value.
  std::optional<std::int64_t> Read(std::string_view key, int& rc, bool* exact = nullptr);
  // Each returns the SQLite result: SQLITE_OK, or why it failed (SQLITE_BUSY while another
  // program holds the file, SQLITE_FULL, an I/O error...).
  int Write(std::string_view key, std::int64_t value);
  int Delete(std::string_view key);
  int DeleteAll();
  int Begin();  // an immediate write transaction
  int Commit();
  void Rollback();
  void SetBusyTimeout(int milliseconds);
  std::string LastError() const;

  // Every statement is declared after the database so it is finalised before the close.
  Database db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement removeAll;

 private:
  bool Prepare(OpenError& error);
  int Run(sqlite3_stmt* statement);
};

}  // namespace prefs
