#pragma once

namespace pitvault::files {
class FileSystem;
}

namespace pitvault::app {

class Prompts;
class ProfileDocument;
class SettingsTables;
class Selection;
class StatusLine;

// What the command families work with: the disk, the user, the open profile, the settings files, the chosen slots
// and the status line. Every family is made from this one context, each taking the parts it uses; only its
// declarations are needed where a family is declared.
struct CommandContext {
    files::FileSystem& fs;
    Prompts& prompts;
    ProfileDocument& profile;
    SettingsTables& settings;
    Selection& selection;
    StatusLine& statusLine;
};

}  // namespace pitvault::app
