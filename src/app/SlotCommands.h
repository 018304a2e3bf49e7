#pragma once

#include <optional>
#include <span>
#include <string>

#include "CareerPairFiles.h"
#include "CommandContext.h"
#include "Prompts.h"
#include "SlotFileSteps.h"
#include "SlotTarget.h"
#include "core/SlotTransfer.h"
#include "files/FileSystem.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// exportSlot, importSlot, clearSlot, moveSlotUp and moveSlotDown: the selected slot of the active
// garage, to and from slot files, cleared, or moved within its garage.
class SlotCommands final : public SlotFileSteps {
public:
    explicit SlotCommands(const CommandContext& context)
        : m_fs(context.fs),
          m_prompts(context.prompts),
          m_profile(context.profile),
          m_settings(context.settings),
          m_selection(context.selection),
          m_statusLine(context.statusLine) {}

    void exportSlot();
    void importSlot();
    void clearSlot();
    void moveSlotUp();
    void moveSlotDown();

    // Import slot with the file already chosen (dropped on the slot's row, or a library's row taken).
    void importSlotFileAt(const SlotTarget& target, const std::string& path) override;
    ImportCheck<SlotFileImport> checkSlotFileImport(const SlotTarget& target, const std::string& path) override;
    void putSlotFileImport(const SlotTarget& target, const SlotFileImport& import) override;
    void rememberSlotFileImport(const SlotFileImport& import, const std::string& path) override;
    // A slot dragged from another window (or the other list) lands in `target` as an imported slot file does.
    void importSlotTransfer(const SlotTarget& target, const core::SlotTransfer& transfer);
    // The selected slot moves straight to `to` within its garage (its row dragged there), as the moves renumber.
    void moveSlotTo(std::size_t to);
    // Export slot without the chooser: the slot file (and for Career its part inventory file) written into
    // `folder` under the car's name, for a drag out of the window. The slot file's path; none when refused or
    // not written, which has been told.
    std::optional<std::string> exportSlotToFolder(const std::string& folder);
    // The slot file that exportSlotToFolder wrote for the drag of slot `index` was taken by another program. The
    // preset history keeps what it knew: the file was the drag's own copy, gone once the drop ends, and where the
    // other program put the car Pitvault can't know.
    void slotDraggedOut(std::size_t index, const std::string& path);
    // What a drag of the selected slot carries to another window; none for a slot the rules keep there.
    std::optional<core::SlotTransfer> selectedSlotTransfer();
    Result<std::string> writeSlotFiles(const SlotTarget& target, const std::string& path,
                                       files::ExistingFile existing) override;

private:
    void moveSlot(int step);
    // The record as it goes into `target`, its place written into it; or, with the error box's text, a record that
    // would leave the Career garage without what the game needs.
    Result<core::SlotRecord> importedSlotRecord(const SlotTarget& target, std::span<const std::uint8_t> record) const;
    void moveSelectedSlot(const SlotTarget& target, std::size_t to, const std::string& how, const std::string& done);
    Result<std::string> writeMyCarsSlotFile(const std::string& path, const files::Bytes& record,
                                            files::ExistingFile existing);
    Result<std::string> writeCareerPair(CareerPairFiles& pair, const files::Bytes& record,
                                        const files::Bytes& inventory, files::ExistingFile existing);
    // Puts in order a Career export of the pair at `path` that was cut short, telling the user what it did in a box;
    // the error box's text when it could not.
    Result<void> recoverPair(const std::string& path);

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    ProfileDocument& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
};

}  // namespace pitvault::app
