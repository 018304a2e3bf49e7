#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pitvault::presets {

struct PresetRecord {
    std::string presetName;
    std::string lastPath;
    std::string lastDate;
};

// Builds the program has moved through a file, keyed by preset digest, in insertion order.
class PresetHistory {
public:
    // The record of a digest, or nullptr when the build has no history.
    const PresetRecord* find(const std::string& digest) const;

private:
    std::vector<std::pair<std::string, PresetRecord>> m_records;
};

}  // namespace pitvault::presets
