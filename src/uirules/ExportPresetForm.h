#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "result/Result.h"

namespace pitvault::uirules {

// The name that a preset takes from the file chosen for it: the file's name without folder and extension, cut to
// the 32 characters a preset name holds. It keeps blanks and points; only typing is under the name rule.
std::string defaultPresetName(std::string_view chosenPath);

// The "Export slot as preset" dialog without its window: the preset name, the OK state and the checks at OK.
class ExportPresetForm {
public:
    // `xname` is what the file will name as the car.
    ExportPresetForm(std::string defaultName, std::string xname);

    const std::string& presetName() const { return m_presetName; }
    bool okEnabled() const { return m_okEnabled; }

    void setPresetName(std::string presetName) { m_presetName = std::move(presetName); }

    // After every key release in the dialog; OK stays disabled until the first one, pre-filled name or not.
    void exportPresetOkToggle();
    // Whether OK may write the file, or why not.
    Result<void> checkOk() const;

private:
    std::string m_presetName;
    std::string m_xname;
    bool m_okEnabled = false;
};

}  // namespace pitvault::uirules
