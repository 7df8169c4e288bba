#include "tools/services-server/RequestStore.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace tools {

namespace {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("request store: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("request store: ") + sqlite3_errmsg(_db));
        }
        return false;
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                    : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace

struct RequestStore::Impl {
    sqlite3* Db = nullptr;
    mutable std::mutex Mutex;
};

RequestStore::RequestStore(const std::string& databasePath) : _impl(std::make_unique<Impl>()) {
    if (sqlite3_open(databasePath.c_str(), &_impl->Db) != SQLITE_OK) {
        const std::string message = _impl->Db ? sqlite3_errmsg(_impl->Db) : "out of memory";
        sqlite3_close(_impl->Db);
        throw std::runtime_error("request store: cannot open " + databasePath + ": " + message);
    }
    char* error = nullptr;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS requests ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " method TEXT NOT NULL, path TEXT NOT NULL, query TEXT NOT NULL,"
        " headers TEXT NOT NULL, body TEXT NOT NULL, received_at_ms INTEGER NOT NULL)";
    if (sqlite3_exec(_impl->Db, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(_impl->Db);
        throw std::runtime_error("request store: " + message);
    }
}

RequestStore::~RequestStore() {
    sqlite3_close(_impl->Db);
}

std::int64_t RequestStore::Add(const StoredRequest& request) {
    std::lock_guard lock(_impl->Mutex);
    Statement insert(_impl->Db,
                     "INSERT INTO requests (method, path, query, headers, body, received_at_ms)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, request.Method);
    insert.Bind(2, request.Path);
    insert.Bind(3, request.Query);
    insert.Bind(4, request.Headers.dump());
    insert.Bind(5, request.Body);
    insert.Bind(6, request.ReceivedAtMs);
    insert.Step();
    return sqlite3_last_insert_rowid(_impl->Db);
}

std::vector<StoredRequest> RequestStore::List(const std::string& path) const {
    std::lock_guard lock(_impl->Mutex);
    Statement select(_impl->Db,
                     "SELECT id, method, path, query, headers, body, received_at_ms FROM requests"
                     " WHERE ?1 = '' OR path = ?1 ORDER BY id");
    select.Bind(1, path);
    std::vector<StoredRequest> out;
    while (select.Step()) {
        StoredRequest r;
        r.Id = select.Int(0);
        r.Method = select.Text(1);
        r.Path = select.Text(2);
        r.Query = select.Text(3);
        r.Headers = nlohmann::ordered_json::parse(select.Text(4), nullptr, false);
        r.Body = select.Text(5);
        r.ReceivedAtMs = select.Int(6);
        out.push_back(std::move(r));
    }
    return out;
}

void RequestStore::Clear() {
    std::lock_guard lock(_impl->Mutex);
    Statement del(_impl->Db, "DELETE FROM requests");
    del.Step();
}

}  // namespace tools
