#include "SettingsFile.h"

#include <unordered_set>
#include <vector>

#include "files/FileWriter.h"

namespace pitvault::settings {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value as nlohmann's own parser would, but finds a repeated member name through a hash index:
// nlohmann's ordered object looks each name up one member after another, which makes a file of many members
// take time in the square of their number. A repeated name keeps the place where it first stood and takes the
// last value given to it, as with nlohmann's parser. Containers nested deeper than the limit stop the parse
// before they are built, so a hostile file costs neither stack nor memory.
class SettingsValueBuilder {
public:
    explicit SettingsValueBuilder(Json& root) : m_root(root) {}

    bool null() { return place(nullptr) != nullptr; }
    bool boolean(bool value) { return place(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return place(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return place(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return place(value) != nullptr; }
    bool string(Json::string_t& value) { return place(std::move(value)) != nullptr; }
    // JSON text holds no binary values.
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // The reader's own words, without its "[json.exception.parse_error.101] " tag.
        const std::string_view what = error.what();
        const std::size_t tagEnd = what.find("] ");
        m_problem = tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2);
        return false;
    }
    // Why the parse stopped; empty while it hasn't.
    const std::string& problem() const { return m_problem; }

    bool key(Json::string_t& name) {
        Container& object = m_open.back();
        Json::object_t& members = object.value->get_ref<Json::object_t&>();
        members.emplace_back(std::move(name), nullptr);
        const auto [known, added] = object.names.insert(members.size() - 1);
        if (!added) {
            members.pop_back();
        }
        object.pendingMember = *known;
        return true;
    }

private:
    // Member positions hashed and compared by the member's name.
    struct MemberName {
        const Json::object_t* members;
        const std::string& of(std::size_t position) const { return (members->begin() + position)->first; }
    };
    struct HashName : MemberName {
        std::size_t operator()(std::size_t position) const { return std::hash<std::string>{}(of(position)); }
    };
    struct SameName : MemberName {
        bool operator()(std::size_t a, std::size_t b) const { return of(a) == of(b); }
    };

    struct Container {
        explicit Container(Json* opened) : value(opened), names(0, HashName{{members()}}, SameName{{members()}}) {}
        const Json::object_t* members() const {
            return value->is_object() ? value->get_ptr<Json::object_t*>() : nullptr;
        }

        Json* value;
        std::unordered_set<std::size_t, HashName, SameName> names;
        std::size_t pendingMember = 0;
    };

    // Puts a value where the text has it and returns where it now lies.
    Json* place(Json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Container& container = m_open.back();
        if (container.value->is_array()) {
            Json::array_t& items = container.value->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        Json& member = (container.value->get_ref<Json::object_t&>().begin() + container.pendingMember)->second;
        member = std::move(value);
        return &member;
    }

    bool open(Json empty) {
        // The containers already open are the ones around this one.
        if (m_open.size() >= static_cast<std::size_t>(kMaxSettingsNesting)) {
            m_problem = "it nests more than " + std::to_string(kMaxSettingsNesting) + " levels deep";
            return false;
        }
        m_open.emplace_back(place(std::move(empty)));
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    Json& m_root;
    std::vector<Container> m_open;
    std::string m_problem;
};

// The value, or why the text is none.
Result<Json> parseSettingsText(const files::Bytes& bytes) {
    Json value;
    SettingsValueBuilder builder(value);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
        return fail(builder.problem());
    }
    return value;
}

// The file that a read of `names` takes: the current one, or the legacy one while the current one is missing;
// empty when neither is there.
std::string fileToRead(const files::FileSystem& fs, SettingsFileNames names) {
    if (fs.exists(std::string(names.current))) {
        return std::string(names.current);
    }
    if (fs.exists(std::string(names.legacy))) {
        return std::string(names.legacy);
    }
    return {};
}

std::string_view lineEnd(LineEnding lineEnding) {
    return lineEnding == LineEnding::CrLf ? "\r\n" : "\n";
}

// Paths come from the file choosers as UTF-8; anything else is written as U+FFFD rather than refused.
std::string dumpAscii(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

std::string indentedText(const nlohmann::ordered_json& value, LineEnding lineEnding) {
    const std::string text = dumpAscii(value, 4);
    if (lineEnding == LineEnding::Lf) {
        return text;
    }
    // The dump escapes every line break inside a string, so each one here ends a line.
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') {
            crlf.push_back('\r');
        }
        crlf.push_back(c);
    }
    return crlf;
}

std::string compactMembersText(const nlohmann::ordered_json& value, LineEnding lineEnding) {
    const auto& members = value.get_ref<const nlohmann::ordered_json::object_t&>();
    std::string text = "{";
    const char* separator = "";
    for (const auto& [name, member] : members) {
        text += separator;
        text += lineEnd(lineEnding);
        text += "    ";
        text += dumpAscii(name, -1);
        text += ": ";
        text += dumpAscii(member, -1);
        separator = ",";
    }
    text += lineEnd(lineEnding);
    text += "}";
    return text;
}

// The file that a write of `fileName` replaces: a link's target, since the writer writes through links. Pitvault
// windows started in other folders whose settings files are links to one file lock that file, so each waits for
// the others. A link that leads nowhere, or to no regular file, is refused by the writer; its own name is locked then.
std::string lockedFileOf(const files::FileSystem& fs, const std::string& fileName) {
    const Result<files::FileStatus> status = fs.status(fileName);
    if (!status || !status->link || status->kind != files::FileKind::Regular) {
        return fileName;
    }
    Result<std::string> target = fs.linkTarget(fileName);
    return target ? std::move(target).value() : fileName;
}

}  // namespace

Result<SettingsRead> readSettingsFile(const files::FileSystem& fs, SettingsFileNames names) {
    SettingsRead result{fileToRead(fs, names), {}};
    if (!result.found()) {
        return result;
    }
    const Result<files::Bytes> read = fs.readUpTo(result.fileName, kMaxSettingsFileBytes + 1);
    if (!read) {
        return fail(result.fileName + " could not be read: " + read.error() + ".");
    }
    if (read->size() > kMaxSettingsFileBytes) {
        return fail(damagedSettingsMessage(result.fileName));
    }
    Result<Json> value = parseSettingsText(*read);
    if (!value) {
        return fail(damagedSettingsMessage(result.fileName));
    }
    result.value = std::move(value).value();
    return result;
}

std::optional<SettingsDamage> settingsDamage(const files::FileSystem& fs, SettingsFileNames names) {
    SettingsDamage damage{fileToRead(fs, names), {}, {}, {}};
    if (damage.fileName.empty()) {
        return std::nullopt;
    }
    Result<files::Bytes> read = fs.readUpTo(damage.fileName, kMaxSettingsFileBytes + 1);
    if (!read) {
        return std::nullopt;
    }
    damage.fileToMove = lockedFileOf(fs, damage.fileName);
    if (read->size() > kMaxSettingsFileBytes) {
        damage.problem =
            "it is larger than the " + std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) + " MiB Pitvault reads";
    } else if (const Result<Json> value = parseSettingsText(*read); !value) {
        damage.problem = value.error();
    } else if (!value->is_object()) {
        damage.problem = "its text is JSON, but not the {...} object Pitvault writes";
    } else {
        damage.problem = "its text is JSON, but a value in it is not of the kind Pitvault writes there";
    }
    damage.bytes = std::move(read).value();
    return damage;
}

Result<DamagedFileMove> moveDamagedAside(files::FileSystem& fs, SettingsFileNames names, const SettingsDamage& damage,
                                         const std::string& asideName) {
    const Result<std::unique_ptr<files::FileLock>> locked = fs.lockFile(lockedFileOf(fs, std::string(names.current)));
    if (!locked) {
        return fail(locked.error());
    }
    DamagedFileMove outcome{false, fileToRead(fs, names)};
    if (outcome.fileNow != damage.fileName || lockedFileOf(fs, outcome.fileNow) != damage.fileToMove) {
        return outcome;
    }
    const Result<files::Bytes> now = fs.readUpTo(outcome.fileNow, kMaxSettingsFileBytes + 1);
    if (!now || *now != damage.bytes) {
        return outcome;
    }
    if (const files::IoStatus moved = fs.renameNoReplace(damage.fileToMove, asideName); !moved) {
        return fail(moved.error().reason);
    }
    return DamagedFileMove{true, {}};
}

LineEnding platformLineEnding() {
#ifdef _WIN32
    return LineEnding::CrLf;
#else
    return LineEnding::Lf;
#endif
}

std::string formatSettingsText(const nlohmann::ordered_json& value, LineEnding lineEnding, MemberValues layout) {
    if (layout == MemberValues::Indented || !value.is_object() || value.empty()) {
        return indentedText(value, lineEnding);
    }
    return compactMembersText(value, lineEnding);
}

Result<LockedSettingsRead> lockAndReadSettingsFile(files::FileSystem& fs, SettingsFileNames names) {
    const std::string fileName(names.current);
    Result<std::unique_ptr<files::FileLock>> locked = fs.lockFile(lockedFileOf(fs, fileName));
    if (!locked) {
        return fail(fileName + " was not changed: " + locked.error() + ".");
    }
    Result<SettingsRead> read = readSettingsFile(fs, names);
    if (!read) {
        return fail(read.error());
    }
    return LockedSettingsRead{std::move(locked).value(), std::move(read).value()};
}

Result<void> writeSettingsText(files::FileSystem& fs, std::string_view fileName, const std::string& text) {
    if (text.size() > kMaxSettingsFileBytes) {
        return fail(std::string(fileName) + " was not changed: it would grow beyond what Pitvault can read back (" +
                    std::to_string(kMaxSettingsFileBytes / (1024 * 1024)) + " MiB).");
    }
    const files::WriteOutcome outcome =
        files::saveWholeFile(fs, std::string(fileName), files::Bytes(text.begin(), text.end()));
    if (!outcome) {
        return fail("Could not write " + std::string(fileName) + ": " + outcome.error().reason + ".");
    }
    return {};
}

void appendNewMember(nlohmann::ordered_json& object, std::string name, nlohmann::ordered_json value) {
    object.get_ref<nlohmann::ordered_json::object_t&>().emplace_back(std::move(name), std::move(value));
}

std::string damagedSettingsMessage(std::string_view fileName) {
    return std::string(fileName) + " is corrupted or misconfigured.";
}

Result<nlohmann::ordered_json*> settingsObject(Result<SettingsRead>& read) {
    if (!read) {
        return fail(read.error());
    }
    if (!read->found()) {
        return static_cast<nlohmann::ordered_json*>(nullptr);
    }
    if (!read->value.is_object()) {
        return fail(damagedSettingsMessage(read->fileName));
    }
    return &read->value;
}

}  // namespace pitvault::settings
