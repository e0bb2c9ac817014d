#include "platform/prefs/Connection.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/run/PageBridge.h"  // the browser build's only

namespace prefs {
namespace {

// Resets a statement and drops its bindings when a call is over, whichever way it leaves.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool Fail(sqlite3* db, int code, std::string_view what, OpenError& error) {
  error.code = code;
  error.message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  return false;
}

// Runs `sql` and hands every row's columns to `row`; false (with `error`) on failure.
template <typename RowFn>
bool ForEachRow(sqlite3* db, const char* sql, OpenError& error, RowFn row) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) return Fail(db, rc, sql, error);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
  if (rc != SQLITE_DONE) return Fail(db, rc, sql, error);
  return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// The browser's in-memory file system has no shared memory for a WAL index: a rollback journal
// makes each commit just as whole, and the page copies the file out after it (PageBridge.h).
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif

bool SetUpJournal(sqlite3* db, OpenError& error) {
  std::string mode;
  if (!ForEachRow(db, kJournalPragma, error,
                  [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); })) {
    return false;
  }
  if (mode != kJournalMode && mode != "memory") {
    return Fail(db, SQLITE_ERROR, "cannot switch to the WAL journal (mode " + mode + ")", error);
  }
  // FULL makes each commit durable on disk before the setter returns, not only after a crash
  // of the game but after a power cut too. Preference writes are rare, so the sync is cheap.
  return ForEachRow(db, "PRAGMA synchronous=FULL", error, [](sqlite3_stmt*) {});
}

// The first statement reads the file header: a file that is not a database fails here.
bool CheckIntegrity(sqlite3* db, OpenError& error) {
  std::string verdict;
  if (!ForEachRow(db, "PRAGMA quick_check", error, [&](sqlite3_stmt* s) {
        if (verdict.empty()) verdict = ColumnText(s, 0);
      })) {
    return false;
  }
  if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "integrity check failed (" + verdict + ")", error);
  return true;
}

// The table must be exactly (key TEXT PRIMARY KEY, value INTEGER). An empty database has no
// table yet (`missing` is set); a database that holds anything else is not ours. Only reads, so
// a file that turns out not to be ours is moved aside exactly as it was.
bool CheckSchema(sqlite3* db, bool& missing, OpenError& error) {
  int prefsTables = 0, otherObjects = 0;
  if (!ForEachRow(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", error,
                  [&](sqlite3_stmt* s) {
                    if (ColumnText(s, 0) == "table" && ColumnText(s, 1) == "prefs") {
                      ++prefsTables;
                    } else {
                      ++otherObjects;
                    }
                  })) {
    return false;
  }
  missing = prefsTables == 0;
  if (missing) {
    if (otherObjects > 0) return Fail(db, SQLITE_MISMATCH, "the database has no table \"prefs\"", error);
    return true;
  }
  int columns = 0;
  bool keyOk = false, valueOk = false;
  if (!ForEachRow(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", error, [&](sqlite3_stmt* s) {
        ++columns;
        std::string name = ColumnText(s, 0), type = ColumnText(s, 1);
        int pk = sqlite3_column_int(s, 2);
        if (name == "key") keyOk = EqualsIgnoringCase(type, "TEXT") && pk == 1;
        if (name == "value") valueOk = EqualsIgnoringCase(type, "INTEGER") && pk == 0;
      })) {
    return false;
  }
  if (columns != 2 || !keyOk || !valueOk) {
    return Fail(db, SQLITE_MISMATCH, "the table \"prefs\" has the wrong columns", error);
  }
  return true;
}

bool CreateTable(sqlite3* db, OpenError& error) {
  return ForEachRow(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)", error, [](sqlite3_stmt*) {});
}

bool ReadDatabase(const std::string& path, int flags, Database& out, OpenError& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  out.reset(raw);
  if (rc != SQLITE_OK) return Fail(raw, rc, "cannot open", error);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenBusyMs);
  return true;
}

// Reads the file's header, pages and schema through a connection that cannot write: a
// damaged database and its -wal come out of this exactly as they went in (a reader may only
// rebuild SQLite's -shm index).
bool CheckExistingFile(const std::string& path, OpenError& error) {
  Database probe;
  bool missingTable = false;
  if (ReadDatabase(path, SQLITE_OPEN_READONLY, probe, error) && CheckIntegrity(probe.get(), error) &&
      CheckSchema(probe.get(), missingTable, error)) {
    return true;
  }
  if ((error.code & 0xff) != SQLITE_READONLY) return false;
  // A journal left by a run that was killed must be indexed again first, which a reader may
  // not do. A writer that is told not to checkpoint on close only rebuilds the -shm index.
  probe.reset();
  error = {};
  if (!ReadDatabase(path, SQLITE_OPEN_READWRITE, probe, error)) return false;
  sqlite3_db_config(probe.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return CheckIntegrity(probe.get(), error) && CheckSchema(probe.get(), missingTable, error);
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool OpenError::FileIsAtFault() const {
  const int primary = code & 0xff;
  // SQLITE_MISMATCH is what our own schema check reports for a database that is not ours.
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_MISMATCH;
}

std::unique_ptr<Connection> Connection::Open(const std::string& path, OpenError& error) {
  std::error_code ec;
  if (path != ":memory:" && std::filesystem::exists(path, ec) && !CheckExistingFile(path, error)) return nullptr;
  auto connection = std::make_unique<Connection>();
  if (!ReadDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, connection->db, error)) return nullptr;
  sqlite3* raw = connection->db.get();
  if (sqlite3_db_readonly(raw, "main") == 1) {
    Fail(raw, SQLITE_READONLY, "the file can only be read", error);
    return nullptr;
  }
  bool missingTable = false;
  // Checked again on this connection: the file may have been made or changed meanwhile.
  if (!CheckSchema(raw, missingTable, error) || !SetUpJournal(raw, error) ||
      (missingTable && !CreateTable(raw, error)) || !connection->Prepare(error)) {
    return nullptr;
  }
  connection->SetBusyTimeout(kWriteBusyMs);
  return connection;
}

std::unique_ptr<Connection> Connection::OpenReadOnly(const std::string& path, OpenError& error) {
  auto connection = std::make_unique<Connection>();
  bool missingTable = false;
  if (!ReadDatabase(path, SQLITE_OPEN_READONLY, connection->db, error) ||
      !CheckSchema(connection->db.get(), missingTable, error) || missingTable) {
    return nullptr;
  }
  return connection;
}

bool Connection::ForEachValue(const std::function<void(std::string_view, std::int64_t)>& visit) {
  OpenError error;
  return ForEachRow(db.get(), "SELECT key, value FROM prefs WHERE value IS NOT NULL ORDER BY key", error,
                    [&](sqlite3_stmt* s) { visit(ColumnText(s, 0), sqlite3_column_int64(s, 1)); });
}

bool Connection::Prepare(OpenError& error) {
  struct Entry {
    Statement* target;
    const char* sql;
  };
  const Entry entries[] = {
      {&select, "SELECT value FROM prefs WHERE key = ?1"},
      {&upsert, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&remove, "DELETE FROM prefs WHERE key = ?1"},
      {&removeAll, "DELETE FROM prefs"},
  };
  for (const Entry& entry : entries) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db.get(), entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    entry.target->reset(raw);
    if (rc != SQLITE_OK) return Fail(db.get(), rc, entry.sql, error);
  }
  return true;
}

namespace {
// A change that is complete in the file (a statement outside a transaction, or a commit). The
// browser's file lives in memory: the page then copies it to persistent storage.
int Committed(sqlite3* db, int rc) {
#ifdef __EMSCRIPTEN__
  if (rc == SQLITE_OK && sqlite3_get_autocommit(db)) glassful_page_storage_changed();
#else
  (void)db;
#endif
  return rc;
}
}  // namespace

int Connection::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  return Committed(sqlite3_db_handle(statement), rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc);
}

namespace {
// The key is bound by length, never pasted into SQL, so quotes and the like are stored as is.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}
}  // namespace

std::optional<std::int64_t> Connection::Read(std::string_view key, int& rc, bool* exact) {
  sqlite3_stmt* statement = select.get();
  StatementUse use(statement);
  BindKey(statement, key);
  rc = sqlite3_step(statement);
  if (exact) *exact = true;
  if (rc == SQLITE_ROW) {
    rc = SQLITE_OK;
    const int type = sqlite3_column_type(statement, 0);
    if (exact) *exact = type == SQLITE_INTEGER;
    if (type == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(statement, 0);
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return std::nullopt;
}

int Connection::Write(std::string_view key, std::int64_t value) {
  sqlite3_stmt* statement = upsert.get();
  StatementUse use(statement);
  BindKey(statement, key);
  sqlite3_bind_int64(statement, 2, value);
  return Run(statement);
}

int Connection::Delete(std::string_view key) {
  sqlite3_stmt* statement = remove.get();
  StatementUse use(statement);
  BindKey(statement, key);
  return Run(statement);
}

int Connection::DeleteAll() {
  StatementUse use(removeAll.get());
  return Run(removeAll.get());
}

int Connection::Begin() { return sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
int Connection::Commit() { return Committed(db.get(), sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr)); }
void Connection::Rollback() {
  if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}
void Connection::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db.get(), milliseconds); }
std::string Connection::LastError() const { return sqlite3_errmsg(db.get()); }

}  // namespace prefs
