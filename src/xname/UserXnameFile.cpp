#include "UserXnameFile.h"

#include "settings/SettingsFile.h"

namespace pitvault::xname {

UserXnamesLoad loadUserXnames(const files::FileSystem& fs) {
    const settings::SettingsRead read = settings::readSettingsFile(fs, {kUserXnamesFile, kUserXnamesLegacyFile});
    UserXnamesLoad result;
    if (read.status == settings::SettingsStatus::Failed) {
        result.message = read.message;
        return result;
    }
    if (read.status == settings::SettingsStatus::Loaded) {
        if (!read.value.is_object()) {
            result.message = settings::damagedSettingsMessage(read.fileName);
            return result;
        }
        for (const auto& [name, hash] : read.value.items()) {
            if (!hash.is_string()) {
                result.message = settings::damagedSettingsMessage(read.fileName);
                return result;
            }
            result.table.emplace_back(name, hash.get<std::string>());
        }
    }
    result.ok = true;
    return result;
}

}  // namespace pitvault::xname
