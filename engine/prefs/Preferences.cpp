/*
 * Keeps typed settings in memory and stores them in an SQLite table. The constructor loads the
 * table into a map; getters and setters work on that map, and changes are noted until Save writes
 * them in one transaction. If the database cannot be opened, db stays null and the run goes on in
 * memory, with Save failing while changes are pending. A file SQLite finds damaged is first moved
 * aside together with its write-ahead log, and a new one is started. Nothing here locks, so calls
 * on one object from several threads must be serialised by the caller.
 */
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The numbers are stored in the type column, so existing files depend on them.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };
using Value = std::variant<int, float, std::string>;

// Together with std::equal_to<> this allows lookups by string_view without building a std::string.
// Stored keys and looked-up views go through the same hash, as the lookup requires.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// An SQLite failure: the result code decides whether the file is damaged or only out of reach.
struct SqlError : std::runtime_error {
    int code;
    SqlError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
};

// Owns one prepared statement and finalises it once. Finalising null does nothing, so default and
// moved-from objects need no special case.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        // A throw here skips the destructor, but nothing is lost: SQLite sets the statement to
        // null when preparing fails.
        Check(db, sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr), sql);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(Statement&& other) noexcept : _stmt(std::exchange(other._stmt, nullptr)) {}
    // Swaps, so the old statement is finalised when the object on the right dies. For the
    // temporaries assigned in Close that is at the end of the same line.
    Statement& operator=(Statement&& other) noexcept {
        std::swap(_stmt, other._stmt);
        return *this;
    }
    sqlite3_stmt* get() const { return _stmt; }

    static void Check(sqlite3* db, int rc, const char* what) {
        // Row and done are how sqlite3_step reports success, so one check serves both preparing
        // and stepping.
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw SqlError(rc, std::string(what) + ": " + sqlite3_errmsg(db));
        }
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite and must be freed, so it is copied before the throw.
        std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqlError(rc, std::string(sql) + ": " + text);
    }
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    // The result goes into file names: it has no colons or spaces, and its fixed width in UTC
    // makes names sort by time.
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool IsBusy(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF gives 5, SQLITE_BUSY.
    int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Damage in the file itself. Every other failure (no room, no permission, I/O, a busy file, a folder
// where a side file belongs) leaves the file as it is, to be read again by the next start.
bool IsDamage(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

const char* TypeName(const Value& value) {
    // The index follows the order of the alternatives in Value, so reordering them there changes
    // the words here.
    switch (value.index()) {
        case 0:
            return "an integer";
        case 1:
            return "a float";
        default:
            return "a text";
    }
}

}  // namespace

struct Preferences::Impl {
    std::filesystem::path dir;
    std::filesystem::path file;
    sqlite3* db = nullptr;
    // Both statements are prepared once by OpenAndLoad and reused by each save.
    Statement upsert;
    Statement remove;
    // The current state, unsaved changes included.
    std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values;
    // A key listed here but missing from values stands for a deletion.
    std::unordered_set<std::string, StringHash, std::equal_to<>>
        changed;  // written or deleted since the last save
    // Set by DeleteAll: the table is emptied before the keys in changed are written.
    bool clearAll = false;
    // Keys already reported as read with another type than they hold.
    mutable std::unordered_set<std::string, StringHash, std::equal_to<>> warnedTypes;

    ~Impl() { Close(); }

    void Close() {
        // The statements go first, because sqlite3_close refuses to close a connection that still
        // has some. Afterwards the null db tells Save that there is no file to write to, and a
        // second Close does nothing.
        upsert = Statement();
        remove = Statement();
        if (db != nullptr) {
            sqlite3_close(db);
            db = nullptr;
        }
    }

    void Open() {
        std::error_code ec;
        // An error is not reported here: if the folder is really missing, the open below fails and
        // is logged with SQLite's reason.
        std::filesystem::create_directories(dir, ec);
        try {
            OpenAndLoad();
            return;
        } catch (const SqlError& error) {
            // Closes before a possible MoveAside, so that no connection holds the files being
            // renamed, and drops the rows read so far, so that a half-loaded table is never used.
            Close();
            values.clear();
            if (IsBusy(error.code)) {
                Log::Error("Preferences: " + file.string() + " is in use by another process (" +
                           error.what() + "); this run keeps its preferences in memory only");
                return;
            }
            if (!IsDamage(error.code)) {
                Log::Error("Preferences: cannot open " + file.string() + " (" + error.what() +
                           "); this run keeps its preferences in memory only and leaves the file as it is");
                return;
            }
            if (!MoveAside(error.what())) {
                return;
            }
        }
        // Reached only after a successful move aside. This attempt is the last: a second failure
        // of whatever kind leaves the run in memory.
        try {
            OpenAndLoad();
        } catch (const SqlError& error) {
            Close();
            values.clear();
            Log::Error("Preferences: cannot create " + file.string() + " (" + error.what() +
                       "); this run keeps its preferences in memory only");
        }
    }

    // Checks the file before anything writes to it, so that a damaged file is moved aside as it was.
    void OpenAndLoad() {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails, and it carries the
            // better message. Open closes it after the throw.
            std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            throw SqlError(rc, "open: " + message);
        }
        sqlite3_extended_result_codes(db, 1);
        // Waits up to 250 ms for a lock held elsewhere before the busy code comes back.
        sqlite3_busy_timeout(db, 250);
        // No checkpoint into the file when it is closed for being damaged.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        {
            // The enclosing block finalises this statement before the journal mode is changed,
            // which SQLite does not allow while a statement is still reading.
            Statement check(db, "PRAGMA quick_check");
            int step = sqlite3_step(check.get());
            Statement::Check(db, step, "quick_check");
            const unsigned char* verdict = step == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
            if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
                throw SqlError(
                    SQLITE_CORRUPT,
                    "quick_check: " + std::string(verdict != nullptr ? reinterpret_cast<const char*>(verdict)
                                                                     : "no answer"));
            }
        }
        // The file passed the check, so closing may again bring the log into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        Exec(db, "PRAGMA journal_mode=WAL");
        // In WAL mode this syncs the log at each commit, so that a finished save outlasts a power
        // cut.
        Exec(db, "PRAGMA synchronous=FULL");
        // The value column has no declared type, so SQLite keeps what was bound, and the type
        // column tells how to read it back.
        Exec(db,
             "CREATE TABLE IF NOT EXISTS prefs ("
             "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
        Statement select(db, "SELECT key, type, value FROM prefs");
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            switch (static_cast<ValueType>(sqlite3_column_int(row, 1))) {
                case ValueType::Int: {
                    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
                    // A stored 3000000000 is loaded as 2147483647. Only the copy in memory is
                    // clamped; the row keeps its number until the key is set again.
                    if (number < INT_MIN || number > INT_MAX) {
                        Log::Warning("Preferences: key \"" + key + "\" holds " + std::to_string(number) +
                                     ", beyond an integer; read as the nearest integer");
                    }
                    values[key] = static_cast<int>(std::clamp<sqlite3_int64>(number, INT_MIN, INT_MAX));
                    break;
                }
                case ValueType::Float:
                    values[key] = static_cast<float>(sqlite3_column_double(row, 2));
                    break;
                case ValueType::String: {
                    const unsigned char* text = sqlite3_column_text(row, 2);
                    values[key] = text == nullptr
                                      ? std::string()
                                      : std::string(reinterpret_cast<const char*>(text),
                                                    static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
                    break;
                }
                // The row itself stays in the table, since a save touches only changed keys unless
                // everything is cleared.
                default:
                    Log::Warning("Preferences: key \"" + key + "\" has an unknown type and is ignored");
            }
        }
        // The loop also ends on an error. Without this check a table read halfway would pass for a
        // complete one with fewer keys.
        Statement::Check(db, step, "load");
        upsert = Statement(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        remove = Statement(db, "DELETE FROM prefs WHERE key = ?1");
    }

    // The name of a move aside that ended between its two renames: its write-ahead log is kept as
    // "<target>-wal" while the file is not yet at "<target>". Empty when there is none.
    std::filesystem::path InterruptedTarget() const {
        std::error_code ec;
        const std::string prefix = file.filename().string() + ".broken-";
        // With the error code given, a folder that cannot be read yields no entries and so no
        // target.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            // The length check asks for at least one character between the prefix and "-wal":
            // "p.broken-s-wal" passes and gives the target "p.broken-s".
            if (name.size() > prefix.size() + 4 && name.rfind(prefix, 0) == 0 &&
                name.compare(name.size() - 4, 4, "-wal") == 0) {
                std::filesystem::path target = entry.path().parent_path() / name.substr(0, name.size() - 4);
                // If the target exists, the log belongs to a finished move and must not be paired
                // with another file.
                if (!std::filesystem::exists(target, ec)) {
                    return target;
                }
            }
        }
        return {};
    }

    // Keeps the damaged file and its write-ahead log for inspection and makes room for a new one. The log
    // (it may hold the last saves) moves first: a move ended between the two renames is finished under
    // the same name by the next start, so the kept copy never lacks its log.
    bool MoveAside(const std::string& reason) {
        std::error_code ec;
        std::filesystem::path target = InterruptedTarget();
        if (target.empty()) {
            target = file;
            target += ".broken-" + TimeStamp();
            // Two moves within one second share a stamp, so "-2", "-3" and so on are tried until
            // both names are free; a rename could otherwise replace an earlier copy.
            for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(WalOf(target), ec);
                 ++n) {
                target = file;
                target += ".broken-" + TimeStamp() + "-" + std::to_string(n);
            }
        }
        const std::filesystem::path wal = WalOf(file);
        // A missing log makes file_size return its largest value and set ec, hence the second
        // test. An empty log holds nothing worth keeping and is removed further down.
        if (std::filesystem::file_size(wal, ec) > 0 && !ec) {
            std::filesystem::rename(wal, WalOf(target), ec);
            // Nothing has moved at this point, so the file and its log stay together for the next
            // start.
            if (ec) {
                Log::Error("Preferences: " + file.string() + " cannot be read (" + reason +
                           ") nor its write-ahead log moved aside (" + ec.message() +
                           "); this run keeps its preferences in memory only");
                return false;
            }
        }
        std::filesystem::rename(file, target, ec);
        if (ec) {
            Log::Error("Preferences: " + file.string() + " cannot be read (" + reason +
                       ") nor moved aside (" + ec.message() +
                       "); this run keeps its preferences in memory only");
            return false;
        }
        // The index is rebuilt from the log and is dropped.
        for (const char* suffix : {"-wal", "-shm"}) {
            // A log left under the old name would be taken for the new database's own.
            std::filesystem::path side = file;
            side += suffix;
            std::filesystem::remove(side, ec);
        }
        Log::Error("Preferences: " + file.string() + " cannot be read (" + reason + "); moved to " +
                   target.string() + " and starting from empty preferences");
        return true;
    }

    static std::filesystem::path WalOf(const std::filesystem::path& path) {
        std::filesystem::path wal = path;
        wal += "-wal";
        return wal;
    }

    void Bind(sqlite3_stmt* stmt, const std::string& key, const Value& value) {
        // SQLITE_STATIC means SQLite does not copy the text, so key and value must stay alive and
        // unchanged until the step is done. Write passes references into the map, and Run clears
        // the bindings right after.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (auto* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Int));
            sqlite3_bind_int64(stmt, 3, *number);
        } else if (auto* real = std::get_if<float>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Float));
            sqlite3_bind_double(stmt, 3, static_cast<double>(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::String));
            sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }

    void Run(sqlite3_stmt* stmt, const char* what) {
        int rc = sqlite3_step(stmt);
        // Reset before the result is judged, so that the statement can be used again after a
        // failure too.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            throw SqlError(rc, std::string(what) + ": " + sqlite3_errmsg(db));
        }
    }

    void Write() {
        // Takes the write lock at once, so a busy database fails here, before there is anything to
        // roll back.
        Exec(db, "BEGIN IMMEDIATE");
        try {
            if (clearAll) {
                Exec(db, "DELETE FROM prefs");
            }
            for (const std::string& key : changed) {
                // The map decides what happens: a key found there is written with its current
                // value, however often it was set, and a missing one is deleted. After a full
                // clear there is no row left to delete.
                auto it = values.find(key);
                if (it != values.end()) {
                    Bind(upsert.get(), it->first, it->second);
                    Run(upsert.get(), "write");
                } else if (!clearAll) {
                    sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()),
                                      SQLITE_STATIC);
                    Run(remove.get(), "delete");
                }
            }
            Exec(db, "COMMIT");
        } catch (...) {
            // The result is ignored so that the first error is the one that reaches Save. Neither
            // values nor changed is modified here, so the whole write can be repeated.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // The value of `key` as a T; null when absent, or (with a warning, once per key) of another type.
    template <class T>
    const T* Get(std::string_view key, const char* wanted) const {
        auto it = values.find(key);
        if (it == values.end()) {
            return nullptr;
        }
        // The pointer leads into the map and lasts only until the key is next set or erased; the
        // getters copy from it at once.
        const T* value = std::get_if<T>(&it->second);
        if (value == nullptr && warnedTypes.insert(it->first).second) {
            Log::Warning("Preferences: key \"" + it->first + "\" holds " + TypeName(it->second) + ", not " +
                         wanted + "; the default is used");
        }
        return value;
    }

    // Replaces the whole variant, so a key may change its type. The key is marked as changed even
    // if the value is the same as before.
    void Set(std::string_view key, Value value) {
        auto it = values.find(key);
        if (it == values.end()) {
            it = values.emplace(std::string(key), std::move(value)).first;
        } else {
            it->second = std::move(value);
        }
        changed.insert(it->first);
    }
};

// An SQLite failure does not make this throw; Open logs it and leaves empty preferences.
Preferences::Preferences(const std::filesystem::path& dataDir) : _impl(std::make_unique<Impl>()) {
    _impl->dir = dataDir;
    _impl->file = dataDir / FILE_NAME;
    _impl->Open();
}

Preferences::~Preferences() = default;

// Types are not converted: after SetFloat("k", 2.0f), GetInt("k", 5) returns 5.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const int* value = _impl->Get<int>(key, "an integer");
    return value != nullptr ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    _impl->Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = _impl->Get<float>(key, "a float");
    return value != nullptr ? *value : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    _impl->Set(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = _impl->Get<std::string>(key, "a text");
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    _impl->Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return _impl->values.find(key) != _impl->values.end();
}

// The map has no order, so the keys are sorted to give the same list each time. An empty prefix
// matches every key.
std::vector<std::string> Preferences::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _impl->values) {
        if (std::string_view(key).starts_with(prefix)) {
            keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) {
        return;
    }
    // Noted before the erase, which destroys the key that it->first refers to. If the key was
    // never saved, the later DELETE just matches no row.
    _impl->changed.insert(it->first);
    _impl->values.erase(it);
}

// Pending changes can be dropped because emptying the table covers them. Keys set afterwards are
// noted anew and written after the clear, in the same transaction. The file keeps its rows until
// Save.
void Preferences::DeleteAll() {
    _impl->values.clear();
    _impl->changed.clear();
    _impl->clearAll = true;
}

bool Preferences::Save() {
    // With nothing pending this succeeds even when the database is not open.
    if (_impl->changed.empty() && !_impl->clearAll) {
        return true;
    }
    if (_impl->db == nullptr) {
        Log::Error("Preferences: not saved, " + _impl->file.string() + " is not open");
        return false;
    }
    try {
        _impl->Write();
    } catch (const SqlError& error) {
        Log::Error(std::string("Preferences: save failed, changes kept for the next save (") + error.what() +
                   ")");
        return false;
    }
    // Forgotten only after the commit, so that a failed save leaves everything for the next
    // attempt.
    _impl->changed.clear();
    _impl->clearAll = false;
    return true;
}

const std::filesystem::path& Preferences::FilePath() const {
    return _impl->file;
}

}  // namespace engine
