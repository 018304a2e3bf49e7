#include "PresetHistory.h"

#include <algorithm>

namespace pitvault::presets {

const PresetRecord* PresetHistory::find(const std::string& digest) const {
    const auto found = std::ranges::find(m_records, digest, &std::pair<std::string, PresetRecord>::first);
    return found == m_records.end() ? nullptr : &found->second;
}

}  // namespace pitvault::presets
