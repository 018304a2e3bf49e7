#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileSystem.h"

namespace pitvault::settings {

// A settings file and the older name it had; the older one is read only while the current one is missing.
struct SettingsFileNames {
    std::string_view current;
    std::string_view legacy;
};

// The program's own settings files stay far below this; a larger file is refused after reading one
// byte more than this.
inline constexpr std::size_t kMaxSettingsFileBytes = 16 * 1024 * 1024;
// The program's own settings files nest two levels deep; far deeper nesting is refused before it is built.
inline constexpr int kMaxSettingsNesting = 64;

struct SettingsRead {
    // The name of the file that was read; empty when neither name holds a file.
    std::string fileName;
    nlohmann::ordered_json value;

    bool found() const { return !fileName.empty(); }
};

// Reads the current file, or the legacy one while the current one is missing; a failure is the error box's text.
// A file too large or nested too deep is damaged like one that is not JSON.
Result<SettingsRead> readSettingsFile(const files::FileSystem& fs, SettingsFileNames names);

enum class LineEnding { Lf, CrLf };

// The text line end of the platform the program runs on.
LineEnding platformLineEnding();

// How the values of a settings file's members are laid out.
enum class MemberValues {
    // Each container spread over lines of its own, 4 spaces further in for each level.
    Indented,
    // Each value whole on its member's line, with no blank in it: a large value that came in compact stays about as
    // large, where indenting it could multiply its size.
    Compact,
};

// The settings-file text: one member a line, 4 spaces in, ": " between name and value, every character outside
// ASCII as \u escapes, no line end after the last brace, "{}" for the empty object. A value that is text or a
// number is written alike in both layouts.
std::string formatSettingsText(const nlohmann::ordered_json& value, LineEnding lineEnding,
                               MemberValues layout = MemberValues::Indented);

// A settings file read again under its lock, which is held until this is destroyed.
struct LockedSettingsRead {
    std::unique_ptr<files::FileLock> lock;
    SettingsRead read;
};

// Takes the lock of the file that the current name leads to (a link's target; the name itself while it is no link
// or leads nowhere), which every window of the program takes before it changes the file, then reads the file as
// readSettingsFile does. A lock that can't be had fails the read with the error box's text.
Result<LockedSettingsRead> lockAndReadSettingsFile(files::FileSystem& fs, SettingsFileNames names);

// Writes the text whole under the file's current name, beside it first and then in its place, so a failed write
// leaves the old file as it was. Text that readSettingsFile would refuse as too large is not written. Fails with the
// error box's text when nothing was written. Called while the file's lock is held.
Result<void> writeSettingsText(files::FileSystem& fs, std::string_view fileName, const std::string& text);

// Adds a member after the last one without looking for another of the same name, which nlohmann's ordered
// object would do member by member; the caller knows that `name` is new to `object`, an object.
void appendNewMember(nlohmann::ordered_json& object, std::string name, nlohmann::ordered_json value);

// The message for a settings file that can't be decoded or doesn't have the expected shape.
std::string damagedSettingsMessage(std::string_view fileName);

// What is wrong with a settings file that a load found damaged, for the player who must mend it or move it aside.
struct SettingsDamage {
    // The name that was read, current or legacy.
    std::string fileName;
    // "parse error at line 3, column 5: ...", or what else keeps Pitvault from taking it.
    std::string problem;
    // The file that moving it aside renames: a link's target, as the writes write through links; else the name.
    std::string fileToMove;
    // What the file held when it was found damaged: the only content a move aside takes away.
    files::Bytes bytes;
};

// Reads the file again to say what is wrong with it; none when there is no file or it can't be read.
std::optional<SettingsDamage> settingsDamage(const files::FileSystem& fs, SettingsFileNames names);

// What moving a damaged file aside did.
struct DamagedFileMove {
    // False when the file had changed since it was found damaged, and was left as it is now.
    bool moved = false;
    // When it wasn't moved: the name a read takes now; empty when neither name holds a file.
    std::string fileNow;
};

// Moves the damaged file to `asideName` under the lock that every window takes before it changes the file, and
// only while a read still takes `damage.fileName`, leading to the same file and holding the same bytes: another
// window may have moved it aside and written a sound file meanwhile, which must stay. A link stays where it is;
// the file it leads to is moved. Fails with the reason when nothing was moved for want of the lock or the rename.
Result<DamagedFileMove> moveDamagedAside(files::FileSystem& fs, SettingsFileNames names, const SettingsDamage& damage,
                                         const std::string& asideName);

// The object at the top of a read file, to take its members from; nullptr when neither file was there. A read that
// failed, or a file whose top value is no object, fails with the error box's text.
Result<nlohmann::ordered_json*> settingsObject(Result<SettingsRead>& read);

}  // namespace pitvault::settings
