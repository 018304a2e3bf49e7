/*
 * Keeps a table of preset records keyed by the MD5 of the preset's bytes and mirrors it in a JSON
 * file. Text from disk becomes the table through `parse`, and the table becomes text again through
 * `format`. `load` and `registerBuild` are the two ways the table changes, and both rebuild the
 * digest index afterwards, because `find` answers from that index alone and its keys point into
 * the table's strings.
 */
#include "PresetHistory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "DateText.h"
#include "files/Md5.h"
#include "files/PathText.h"
#include "settings/SettingsFile.h"

namespace pitvault::presets {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNotAvailable = "n/a";

// A record object must carry all three texts; anything else in it is dropped.
std::optional<PresetRecord> recordFromObject(const Json& value) {
    // Gives a pointer into `value` rather than a copy; a missing member and one that is not a
    // string both come back as nullptr.
    const auto text = [&value](const char* member) -> const Json* {
        const auto found = value.find(member);
        return found != value.end() && found->is_string() ? &*found : nullptr;
    };
    const Json* name = text("presetName");
    const Json* path = text("lastPath");
    const Json* date = text("lastDate");
    if (name == nullptr || path == nullptr || date == nullptr) {
        return std::nullopt;
    }
    return PresetRecord{name->get<std::string>(), path->get<std::string>(), date->get<std::string>()};
}

}  // namespace

std::string presetNameFromPath(std::string_view path) {
    const std::string_view component = files::lastPathComponent(path, files::hostPlatform());
    // For "car.v2.bin" the point is at 6 and the name becomes "car.v2". For "..bin" the first
    // other character is at 2, past the last point at 1, so the component stays whole.
    const std::size_t point = component.rfind('.');
    if (point == std::string_view::npos || component.find_first_not_of('.') >= point) {
        return std::string(component);
    }
    return std::string(component.substr(0, point));
}

Result<PresetHistoryFile::Table> PresetHistoryFile::parse(Json object, std::string_view fileName) {
    // `object` must hold a JSON object, since `get_ref` throws for any other kind.
    auto& members = object.get_ref<Json::object_t&>();
    Table records;
    records.reserve(members.size());
    for (auto& [digest, value] : members) {
        if (value.is_string()) {
            // The legacy form only knew the name.
            records.emplace_back(digest,
                                 PresetRecord{std::move(value.get_ref<std::string&>()), kNotAvailable, kNotAvailable});
        } else if (const auto record = value.is_object() ? recordFromObject(value) : std::nullopt) {
            records.emplace_back(digest, *record);
        } else {
            // One value of the wrong shape rejects the whole file, so no partial table is
            // returned.
            return fail(settings::damagedSettingsMessage(fileName));
        }
    }
    return records;
}

std::string PresetHistoryFile::format(const Table& table) {
    Json file = Json::object();
    // Digests are unique in the table.
    for (const auto& [digest, record] : table) {
        settings::appendNewMember(
            file, digest,
            Json{{"presetName", record.presetName}, {"lastPath", record.lastPath}, {"lastDate", record.lastDate}});
    }
    return settings::formatSettingsText(file, settings::platformLineEnding());
}

const PresetRecord* PresetHistory::find(const std::string& digest) const {
    const auto found = m_positions.find(digest);
    // The pointer leads into the table and holds only until the table is next replaced.
    return found == m_positions.end() ? nullptr : &records()[found->second].second;
}

void PresetHistory::index() {
    const std::vector<Entry>& records = m_file.table();
    m_positions.clear();
    m_positions.reserve(records.size());
    for (std::size_t position = 0; position < records.size(); ++position) {
        m_positions.emplace(records[position].first, position);
    }
}

Result<void> PresetHistory::load(const files::FileSystem& fs, const settings::WorkingFolderLook& folder) {
    const Result<settings::Loaded> loaded = m_file.load(fs, folder);
    if (!loaded) {
        return fail(loaded.error());
    }
    // Without a replacement the table's strings haven't moved, so the existing index still fits.
    if (*loaded == settings::Loaded::Replaced) {
        index();
    }
    return {};
}

Result<void> PresetHistory::registerBuild(files::FileSystem& fs, std::span<const std::uint8_t> presetData,
                                          std::string presetName, const std::string& filePath) {
    std::string digest = files::md5Hex(presetData);
    if (presetName.empty()) {
        presetName = presetNameFromPath(filePath);
    }
    // An unknown modification time doesn't stop the registration; the date is then recorded as
    // "n/a".
    const auto modified = fs.modificationTime(filePath);
    PresetRecord record{std::move(presetName), filePath, modified ? dateText(*modified) : kNotAvailable};

    const Result<void> changed = m_file.update(fs, [&](std::vector<Entry>& records) {
        // `m_positions` can't serve here: it describes the table before this update, while
        // `records` may hold other entries.
        if (const auto known = std::ranges::find(records, digest, &Entry::first); known != records.end()) {
            known->second = std::move(record);
        } else {
            records.emplace_back(std::move(digest), std::move(record));
        }
        // Names compare byte by byte, so "Zonda" comes before "alpha". A new build was appended
        // last and therefore follows older ones of the same name.
        std::ranges::stable_sort(records, {},
                                 [](const Entry& entry) -> const std::string& { return entry.second.presetName; });
        return true;
    });
    // After a failure the old table and its index still belong together.
    if (changed) {
        index();
    }
    return changed;
}

}  // namespace pitvault::presets
