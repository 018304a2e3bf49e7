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

// Puts the records of a read in place of `records`; a read that found no file leaves them. A file that can't be
// read or has the wrong shape leaves them too and gives the error box's text.
Result<void> takeRecords(Result<settings::SettingsRead> read, std::vector<PresetHistory::Entry>& records) {
    const Result<Json*> object = settings::settingsObject(read);
    if (!object) {
        return fail(object.error());
    }
    if (*object == nullptr) {
        return {};
    }
    std::vector<PresetHistory::Entry> taken;
    taken.reserve((*object)->size());
    for (const auto& [digest, value] : (*object)->items()) {
        if (value.is_string()) {
            // The legacy form only knew the name.
            taken.emplace_back(digest, PresetRecord{value.get<std::string>(), kNotAvailable, kNotAvailable});
        } else if (const auto record = value.is_object() ? recordFromObject(value) : std::nullopt) {
            taken.emplace_back(digest, *record);
        } else {
            return fail(settings::damagedSettingsMessage(read->fileName));
        }
    }
    records = std::move(taken);
    return {};
}

}  // namespace

std::string presetNameFromPath(std::string_view path) {
    const std::string_view component = files::lastPathComponent(path);
    const std::size_t point = component.rfind('.');
    if (point == std::string_view::npos || component.find_first_not_of('.') >= point) {
        return std::string(component);
    }
    return std::string(component.substr(0, point));
}

const PresetRecord* PresetHistory::find(const std::string& digest) const {
    const auto found = m_positions.find(digest);
    return found == m_positions.end() ? nullptr : &m_records[found->second].second;
}

void PresetHistory::adopt(std::vector<Entry> records) {
    m_records = std::move(records);
    m_positions.clear();
    m_positions.reserve(m_records.size());
    for (std::size_t position = 0; position < m_records.size(); ++position) {
        m_positions.emplace(m_records[position].first, position);
    }
}

Result<void> PresetHistory::load(const files::FileSystem& fs, const settings::WorkingFolderLook& folder) {
    if (m_source.unchanged(fs, folder)) {
        return {};
    }
    Result<settings::SettingsRead> read = m_source.read(fs);
    if (read && !read->found()) {
        m_source.taken();
        return {};
    }
    std::vector<Entry> records;
    if (Result<void> taken = takeRecords(std::move(read), records); !taken) {
        return taken;
    }
    adopt(std::move(records));
    m_source.taken();
    return {};
}

Result<void> PresetHistory::registerBuild(files::FileSystem& fs, std::span<const std::uint8_t> presetData,
                                          std::string presetName, const std::string& filePath) {
    std::string digest = files::md5Hex(presetData);
    if (presetName.empty()) {
        presetName = presetNameFromPath(filePath);
    }
    const auto modified = fs.modificationTime(filePath);
    PresetRecord record{std::move(presetName), filePath, modified ? dateText(*modified) : kNotAvailable};

    Result<settings::LockedSettingsRead> locked =
        settings::lockAndReadSettingsFile(fs, {kPresetHistoryFile, kPresetHistoryLegacyFile});
    if (!locked) {
        return fail(locked.error());
    }
    // As for a load that finds no file, the table stands in for it.
    std::vector<Entry> records = locked->read.found() ? std::vector<Entry>{} : m_records;
    if (const Result<void> taken = takeRecords(std::move(locked->read), records); !taken) {
        return taken;
    }
    if (const auto known = std::ranges::find(records, digest, &Entry::first); known != records.end()) {
        known->second = std::move(record);
    } else {
        records.emplace_back(std::move(digest), std::move(record));
    }
    std::ranges::stable_sort(records, {},
                             [](const Entry& entry) -> const std::string& { return entry.second.presetName; });
    Json file = Json::object();
    // Digests are unique in the table.
    for (const auto& [entryDigest, entryRecord] : records) {
        settings::appendNewMember(file, entryDigest,
                                  Json{{"presetName", entryRecord.presetName},
                                       {"lastPath", entryRecord.lastPath},
                                       {"lastDate", entryRecord.lastDate}});
    }
    const Result<void> written = settings::writeSettingsText(
        fs, kPresetHistoryFile, settings::formatSettingsText(file, settings::platformLineEnding()));
    if (!written) {
        return written;
    }
    adopt(std::move(records));
    m_source.forget();
    return {};
}

}  // namespace pitvault::presets
