/*
 * Carries out the commands of a car library folder: listing a scan of it, importing its files into
 * garage slots, keeping slots in it, copying outside files in, and sending its files to the trash.
 * The window does the scanning: rescan() asks it for a new scan, which comes back through
 * showScan() and replaces the cars, rows and note that later calls read. Imports and kept slots go
 * through the slot and preset steps, while copied files are checked and written here. Commands
 * that change the folder end with a rescan, so the view has to be attached before they run.
 * Batches check first and act afterwards where a half-done result would be worse than none, as
 * importFiles() and moveToTrash() do.
 */
#include "LibraryCommands.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "CareerPairFiles.h"
#include "EditHistory.h"
#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"
#include "StatusLine.h"
#include "core/SlotFiles.h"
#include "core/SlotRules.h"
#include "files/FileWriter.h"
#include "files/PathText.h"
#include "library/BatchImport.h"
#include "library/KeptFiles.h"
#include "presets/DateText.h"
#include "presets/PresetFile.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

using text::shownText;

// Shared by noteOf(), for a folder that was read and held nothing, and folderFailureSentence(),
// for the default folder that does not exist yet: to the user both are the same empty library.
constexpr const char* kEmptyLibrary =
    "The library is empty: Tools > Keep slot in library (Ctrl+K) puts the selected car in it.";

// "1 car", "3 cars".
std::string countOf(std::size_t count, const std::string& one, const std::string& many) {
    // Zero takes the plural, "0 cars". The two forms may carry a verb as well: copyIn() passes
    // "car was" and "cars were", so that 1 gives "1 car was" and 3 gives "3 cars were".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A reason from the system or from a sentence of the program's, ending the sentence it closes.
std::string closedBy(const std::string& reason) {
    // System reasons may or may not bring their own full stop; adding one without looking would
    // end some sentences in two.
    return reason.ends_with('.') ? reason : reason + ".";
}

// "My Cars", "the Career garage": a garage as a sentence names it.
std::string garagePhrase(Garage garage) {
    return garage == Garage::MyCars ? "My Cars" : "the Career garage";
}

// "2", "2 and 3", "2, 3 and 5".
std::string slotNumbers(const std::vector<std::size_t>& indexes) {
    std::string text;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // The separator goes before each number but the first, and " and " goes before the last.
        // Indexes count from 0 and the user's slot numbers from 1, so indexes 1, 2 and 4 become
        // "2", then ", 3", then " and 5".
        text += (i == 0 ? "" : i + 1 == indexes.size() ? " and " : ", ") + std::to_string(indexes[i] + 1);
    }
    return text;
}

// Goes by the extension alone, whatever its case; the content is looked at later by the import
// checks or by carFileAt(). A file that fails this test is handled as a slot file by
// importFiles().
bool isPresetFile(const std::string& path) {
    return files::endsWithIgnoringCase(path, presets::preset_file::kExtension);
}

// What the scan left out for `reason`, in a sentence; empty when it left none out.
std::string leftOutSentence(library::LeftOutReason reason, std::size_t count) {
    using library::LeftOutReason;
    // noteOf() asks about each reason in turn and drops empty answers, so a reason that left
    // nothing out adds no sentence.
    if (count == 0) {
        return {};
    }
    const bool one = count == 1;
    const std::string number = std::to_string(count);
    switch (reason) {
        case LeftOutReason::NotACarFile:
            return one ? "1 file is not a car." : number + " files are not cars.";
        case LeftOutReason::LoneInventory:
            return one ? "1 part inventory file has no slot file beside it."
                       : number + " part inventory files have no slot file beside them.";
        case LeftOutReason::WrongSize:
            return one ? "1 file has the wrong size for a car file."
                       : number + " files have the wrong size for car files.";
        case LeftOutReason::SerializedPreset:
            return one ? "1 file is a serialized preset, which goes into no slot."
                       : number + " files are serialized presets, which go into no slot.";
        case LeftOutReason::PresetNotAscii:
            return one ? "1 preset file has a name that is not ASCII."
                       : number + " preset files have names that are not ASCII.";
        case LeftOutReason::HoldsNoCar:
            return one ? "1 file holds no car." : number + " files hold no car.";
        case LeftOutReason::Link:
            return one ? "1 link is not followed." : number + " links are not followed.";
        case LeftOutReason::NotRegular:
            return one ? "1 file is not a regular file." : number + " files are not regular files.";
        // Told with their names, from the scan's unread entries.
        case LeftOutReason::Unreadable:
        // Count is named beside the real reasons so that the switch covers the enumerators without
        // a default, which lets a compiler warn when a new reason has no sentence. Both cases fall
        // out to the empty string.
        case LeftOutReason::Count:
            break;
    }
    return {};
}

// Why the library folder itself gave no cars.
std::string folderFailureSentence(const library::LibraryFolderFailure& failure, const std::string& folder,
                                  bool defaultFolder) {
    switch (failure.problem) {
        case library::LibraryFolderProblem::Missing:
            // The library's own folder is made once the first car is kept.
            return defaultFolder ? std::string(kEmptyLibrary)
                                 : "The library folder " + shownText(folder) + " does not exist.";
        case library::LibraryFolderProblem::NotAFolder:
            return "The library folder " + shownText(folder) + " could not be read: it is not a folder.";
        // Leaves the switch for the last sentence, the one that quotes the system's reason; the
        // other two problems explain themselves and do not use failure.reason.
        case library::LibraryFolderProblem::Unreadable:
            break;
    }
    return "The library folder " + shownText(folder) + " could not be read: " + closedBy(failure.reason);
}

// A file from outside as the car file it is, to be copied into the library.
struct CarFile {
    enum class Kind { SlotFile, PresetFile };
    Kind kind = Kind::SlotFile;
    // The file's own name without its extension, which the copy keeps.
    std::string name;
    // The whole content, already checked by carFileAt(), so copyCar() writes exactly the bytes
    // that were checked and does not read the file a second time.
    files::Bytes bytes;
    // A slot file's part inventory file beside it.
    std::optional<files::Bytes> inventory;
};

// The file at `path` read whole when it is `size` bytes; else why not, to follow "it" in a sentence.
Result<files::Bytes> readOfSize(const files::FileSystem& fs, const std::string& path, std::size_t size,
                                std::size_t otherSize, const std::string& what) {
    // One byte more than the larger accepted size is enough to tell a longer file without reading
    // it whole. With sizes 100 and 101 the limit is 102, so a file of 5000 bytes comes back as 102
    // and matches neither size.
    Result<files::Bytes> read = fs.readUpTo(path, std::max(size, otherSize) + 1);
    if (!read) {
        return fail("it could not be read (" + read.error() + ")");
    }
    // A kind of file with a single valid size passes it twice, as the slot file does. The refusal
    // names only `size`, the regular one.
    if (read->size() != size && read->size() != otherSize) {
        return fail("it is not " + what + " of " + std::to_string(size) + " bytes");
    }
    return read;
}

// The part inventory file beside the slot file at `path` when it is a regular file of its size, reached through no
// link; none otherwise, and the slot goes without it as a Career import would take it.
std::optional<files::Bytes> inventoryBeside(const files::FileSystem& fs, const std::string& path) {
    // Nothing here is an error: a missing, linked, unreadable or wrongly sized inventory gives
    // none, and carFileAt() still returns the slot file as a car.
    const std::string inventoryPath = core::partInventoryPath(path);
    const Result<files::FileStatus> status = fs.status(inventoryPath);
    if (!status || status->link || status->kind != files::FileKind::Regular) {
        return std::nullopt;
    }
    // The extra byte makes a file that is too long fail the size test below instead of passing as
    // a cut-off inventory of the right size.
    Result<files::Bytes> read = fs.readUpTo(inventoryPath, core::kPartInventoryFileSize + 1);
    if (!read || read->size() != core::kPartInventoryFileSize) {
        return std::nullopt;
    }
    return std::move(read).value();
}

// The file at `path` as a car file to copy in: a regular file, reached through no link, that is a slot file or a
// preset file holding a car. Else why it is not, to follow "it" in a sentence.
Result<CarFile> carFileAt(const files::FileSystem& fs, const std::string& path) {
    const Result<files::FileStatus> status = fs.status(path);
    if (!status) {
        return fail("it could not be looked at (" + status.error() + ")");
    }
    // Looked at before the kind, so a link is refused whatever it leads to, a regular car file
    // included.
    if (status->link) {
        return fail(std::string("it is a link"));
    }
    switch (status->kind) {
        case files::FileKind::Missing:
            return fail(std::string("it is no longer there"));
        case files::FileKind::Folder:
            return fail(std::string("it is a folder"));
        case files::FileKind::Other:
            return fail(std::string("it is not a regular file"));
        case files::FileKind::Regular:
            break;
    }
    // A view into `path`, which the caller keeps alive through this call; the part that outlives
    // it is copied into car.name below.
    std::string_view fileName = files::lastPathComponent(path, files::hostPlatform());
    const bool slotFile = files::endsWithIgnoringCase(fileName, core::kSlotFileExtension);
    if (!slotFile && !isPresetFile(path)) {
        // A part inventory file gets a reason of its own because it does belong to a car. copyIn()
        // skips one whose slot file is in the same list, so the one that arrives here came without
        // it.
        return fail(files::endsWithIgnoringCase(fileName, core::kPartInventoryExtension)
                        ? std::string("it is a part inventory file without its slot file")
                        : std::string("it is not a car file"));
    }
    CarFile car;
    // The extension is cut off by its length and not by its text, because it was matched without
    // regard to case. The copy then gets the extension from the library's own naming.
    car.name = std::string(fileName.substr(
        0, fileName.size() - (slotFile ? core::kSlotFileExtension.size() : presets::preset_file::kExtension.size())));
    if (slotFile) {
        Result<files::Bytes> read = readOfSize(fs, path, core::kSlotFileSize, core::kSlotFileSize, "a slot file");
        if (!read) {
            return fail(read.error());
        }
        // The span has a fixed extent, so its length must be exactly kSlotFileSize or the
        // behaviour is undefined. readOfSize() has just made sure of that by taking the same size
        // twice; keep that check ahead of this line.
        const core::SlotRecord record(std::span<const std::uint8_t, core::kSlotFileSize>(read->data(), read->size()));
        if (record.isEmpty()) {
            return fail(std::string("it holds no car"));
        }
        car.bytes = std::move(read).value();
        car.inventory = inventoryBeside(fs, path);
        return car;
    }
    // Two lengths are accepted here, and the bytes are kept as they were read, so a file with the
    // trailing byte is copied with it.
    Result<files::Bytes> read =
        readOfSize(fs, path, presets::preset_file::kSize, presets::preset_file::kSizeWithTrailingByte, "a preset file");
    if (!read) {
        return fail(read.error());
    }
    const presets::PresetFileRead content = presets::readPresetFile(*read);
    if (!content) {
        return fail(std::string("its XNAME or preset name holds characters that are not ASCII"));
    }
    // A preset file can be well formed and still have been made from an empty slot; it is refused
    // just as an empty slot file is above.
    if (content->fromEmptySlot) {
        return fail(std::string("it holds no car"));
    }
    car.kind = CarFile::Kind::PresetFile;
    car.bytes = std::move(read).value();
    return car;
}

// Copies `car`, read from `path`, new into `folder`, under its own name or the first number after it that nothing
// holds there; the error box's text when it was not copied.
Result<void> copyCar(files::FileSystem& fs, Prompts& prompts, const CarFile& car, const std::string& path,
                     const std::string& folder) {
    const bool preset = car.kind == CarFile::Kind::PresetFile;
    // The path is only a proposal: it was free when it was looked up, and the writes below still
    // have to cope with a file that has appeared there since.
    const Result<std::string> target =
        preset ? library::keptPresetFilePath(fs, folder, car.name) : library::keptSlotFilePath(fs, folder, car.name);
    if (!target) {
        return fail("No name in the library folder " + shownText(folder) + " could be given to " + shownText(path) +
                    ": " + closedBy(target.error()));
    }
    if (!car.inventory) {
        // Keep makes the write refuse to replace a file that is at the target by now, so the copy
        // fails with a message and the other file is left alone.
        const files::WriteOutcome written = files::saveWholeFile(fs, *target, car.bytes, files::ExistingFile::Keep);
        if (!written) {
            return fail(files::writeFailureText(*target, written.error()));
        }
        return {};
    }
    // A slot file with its inventory goes in as a pair, through the writer meant for two files
    // that belong together. recover() comes before create(), and its failure stops this car before
    // anything new is written.
    CareerPairFiles pair(fs, *target, "This car was not copied.");
    if (const Result<std::string> recovered = pair.recover(); !recovered) {
        return fail(recovered.error() + "\nThis car was not copied.");
    }
    const Result<std::string> created = pair.create(car.bytes, *car.inventory);
    if (!created) {
        return fail(created.error());
    }
    // A successful create() may still return text for the user. It is shown as information and the
    // car counts as copied.
    if (!created->empty()) {
        prompts.showInformation("Attention", *created);
    }
    return {};
}

}  // namespace

// The context's parts and both step objects are held by reference, so they must outlive this
// object. The view and the trash are attached later and start out null.
LibraryCommands::LibraryCommands(const CommandContext& context, SlotFileSteps& slotCommands,
                                 PresetFileSteps& presetCommands)
    : m_fs(context.fs),
      m_prompts(context.prompts),
      m_profile(context.profile),
      m_settings(context.settings),
      m_selection(context.selection),
      m_statusLine(context.statusLine),
      m_slotCommands(slotCommands),
      m_presetCommands(presetCommands),
      m_calendar(presets::localCalendarTime) {}

// Worked out from the settings at each call and not stored, so a folder just chosen is used by the
// next command with nothing to update here.
std::string LibraryCommands::folder() const {
    return m_fs.absolutePath(m_settings.libraryFolder());
}

bool LibraryCommands::panelShown() const {
    return m_settings.libraryPanelShown();
}

void LibraryCommands::setPanelShown(bool shown) {
    m_settings.storeLibraryPanelShown(shown);
}

bool LibraryCommands::chooseFolder() {
    const std::string chosen = m_prompts.chooseFolder({.title = "Choose library folder", .startFolder = folder()});
    // An empty string is the cancelled chooser. The folder is stored before the rescan, so that
    // folder() already gives the new one when the resulting scan comes to be described.
    if (chosen.empty() || !m_settings.storeLibraryFolder(chosen)) {
        return false;
    }
    m_statusLine.showTimedMessage("The library folder is now ", chosen);
    rescan();
    return true;
}

void LibraryCommands::showScan(library::LibraryScan scan) {
    // noteOf() and rowsOf() both read scan.cars and so run before it is moved into m_cars. Moved
    // earlier, the cars would be gone, and a full library could be described as empty.
    m_note = noteOf(scan);
    m_namesSeen = m_settings.namesChanges();
    m_rows = rowsOf(scan.cars);
    m_cars = std::move(scan.cars);
    showRows();
}

// Naming a few thousand rows takes a while: they are named again only once the names may have changed.
void LibraryCommands::refreshRows() {
    if (!m_cars || m_namesSeen == m_settings.namesChanges()) {
        return;
    }
    // Noted even when the new rows turn out the same, so a change of names that concerns no car
    // here costs one naming and not one at each later call.
    m_namesSeen = m_settings.namesChanges();
    std::vector<library::LibraryRow> rows = rowsOf(*m_cars);
    if (rows != m_rows) {
        m_rows = std::move(rows);
        showRows();
    }
}

std::vector<library::LibraryRow> LibraryCommands::rowsOf(const std::vector<library::LibraryCar>& cars) const {
    return library::libraryRows(cars, m_settings.catalogue(), m_settings.presetHistory(), m_calendar);
}

void LibraryCommands::showRows() {
    // Needs an attached view and a scan already stored: m_cars is dereferenced without a test.
    // showScan() fills it just before, and refreshRows() returns early while it is empty.
    m_view->setLibrary(m_rows, *m_cars, m_note);
}

void LibraryCommands::rescan() {
    m_view->rescanLibrary();
}

std::string LibraryCommands::noteOf(const library::LibraryScan& scan) const {
    // A folder that could not be read has no counts worth telling, so its failure is the whole
    // note. The default folder is recognised by the stored setting itself, not by the absolute
    // path that folder() makes of it.
    if (scan.failure) {
        return folderFailureSentence(*scan.failure, folder(),
                                     m_settings.libraryFolder() == std::string(kDefaultLibraryFolder));
    }
    std::vector<std::string> sentences;
    // The hint about an empty library appears when the scan met nothing at all. With no cars but
    // two files that are not cars, the note is just "2 files are not cars."
    if (scan.cars.empty() && scan.leftOutTotal() == 0 && scan.unread.empty() && scan.foldersTooDeep == 0) {
        sentences.emplace_back(kEmptyLibrary);
    }
    for (std::size_t reason = 0; reason < library::kLeftOutReasonCount; ++reason) {
        const auto why = static_cast<library::LeftOutReason>(reason);
        if (std::string sentence = leftOutSentence(why, scan.leftOutFor(why)); !sentence.empty()) {
            sentences.push_back(std::move(sentence));
        }
    }
    if (!scan.unread.empty()) {
        const library::UnreadEntry& first = scan.unread.front();
        // One name and one reason stand for the whole group to keep the line short: with three
        // unread entries it reads "3 files could not be read, among them", then the first name and
        // its reason.
        sentences.push_back(scan.unread.size() == 1
                                ? shownText(first.name) + " could not be read: " + closedBy(first.reason)
                                : std::to_string(scan.unread.size()) + " files could not be read, among them " +
                                      shownText(first.name) + ": " + closedBy(first.reason));
    }
    if (scan.foldersTooDeep > 0) {
        sentences.push_back(scan.foldersTooDeep == 1
                                ? "1 folder lies more than " + std::to_string(library::kMaxFolderDepth) +
                                      " levels down and was not read."
                                : std::to_string(scan.foldersTooDeep) + " folders lie more than " +
                                      std::to_string(library::kMaxFolderDepth) + " levels down and were not read.");
    }
    if (scan.entryLimitReached) {
        sentences.push_back("The library holds more than " + std::to_string(library::kMaxEntries) +
                            " names, and only the first " + std::to_string(library::kMaxEntries) + " were read.");
    }
    std::string note;
    for (const std::string& sentence : sentences) {
        note += (note.empty() ? "" : " ") + sentence;
    }
    return note;
}

void LibraryCommands::showDetails(const std::string& path) {
    if (!m_cars) {
        return;
    }
    // Looked up among the last scan's cars, without going to the disk. A path that scan did not
    // hold leaves the status line as it is.
    const auto car = std::ranges::find(*m_cars, path, &library::LibraryCar::path);
    if (car == m_cars->end()) {
        return;
    }
    const presets::PresetRecord* known = m_settings.presetHistory().find(car->buildDigest);
    // The name in the preset history, found by the build's digest, wins over the one in the file.
    // The date comes from the history too, so a name taken from the file is shown without one, and
    // no name at all leaves the preset part out.
    const std::string presetName = known ? known->presetName : car->presetName;
    std::string text = library::carName(*car, m_settings.catalogue());
    if (!presetName.empty()) {
        text += " · preset " + presetName + (known ? " last modified " + known->lastDate : std::string());
    }
    m_statusLine.showLibraryDetails(text + " · " + library::carKindText(*car) + " · ", car->path);
}

void LibraryCommands::importFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    const std::optional<SlotTarget> selected = m_selection.commandTarget();
    if (!selected) {
        return;
    }
    // A single file goes to the selected slot itself with no search for an empty one, and the
    // import command it is handed to does its own checking and telling. Nothing below this block
    // runs for it.
    if (paths.size() == 1) {
        if (isPresetFile(paths.front())) {
            m_presetCommands.importPresetAt(*selected, paths.front());
        } else {
            m_slotCommands.importSlotFileAt(*selected, paths.front());
        }
        return;
    }
    const Garage garage = selected->garage;
    std::vector<core::GarageSlot>& slots = m_profile.slotsOf(garage);
    // One slot index for each path, in the same order, or the number of empty slots found when
    // they are too few. With 3 cars and 2 empty slots the message starts "Only 2 slots from" and
    // ends "3 cars were chosen: nothing was imported."
    const auto targets = library::batchImportSlots(slots, selected->index, paths.size());
    if (!targets) {
        const std::size_t empty = targets.error().emptySlots;
        reportError(m_prompts, (empty == 0 ? std::string("No slot") : "Only " + countOf(empty, "slot", "slots")) +
                                   " from " + slotWords(garage, selected->index) + " on " +
                                   (empty <= 1 ? "is" : "are") + " empty, and " + std::to_string(paths.size()) +
                                   " cars were chosen: nothing was imported.");
        return;
    }
    // Every file is checked, and every question asked, before the first car goes in.
    struct Checked {
        SlotTarget target;
        // Refers into `paths`, which the caller holds for the whole call. The variant below
        // remembers which check the file passed, so later steps choose by it and not by the
        // extension again.
        const std::string& path;
        std::variant<SlotFileImport, PresetFileImport> import;
    };
    std::vector<Checked> checked;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const SlotTarget target{garage, (*targets)[i], slots[(*targets)[i]]};
        const std::string& path = paths[i];
        std::optional<ImportStop> stop;
        if (isPresetFile(path)) {
            if (ImportCheck<PresetFileImport> import = m_presetCommands.checkPresetImport(path)) {
                checked.push_back({target, path, std::move(import).value()});
            } else {
                stop = import.error();
            }
        } else if (ImportCheck<SlotFileImport> import = m_slotCommands.checkSlotFileImport(target, path)) {
            checked.push_back({target, path, std::move(import).value()});
        } else {
            stop = import.error();
        }
        if (stop) {
            // A stop without a refusal, such as a question answered with no, ends the import with
            // no error box from here. Either way no slot has been touched yet, as the first put
            // comes after this loop.
            if (stop->refusal) {
                reportError(m_prompts, "None of the " + std::to_string(paths.size()) +
                                           " cars was imported: " + shownText(path) + " can't go into " +
                                           slotWords(garage, target.index) + ".\n" + *stop->refusal);
            }
            return;
        }
    }
    // Recorded once and ahead of the first put, which makes the batch a single undo step that
    // leads back to the slots as they were. The selected slot is given as the place both before
    // and after.
    m_profile.recordEdit(
        "import of " + std::to_string(paths.size()) + " cars from the library into " + std::string(garageWords(garage)),
        garage, selected->index, selected->index);
    for (const Checked& car : checked) {
        if (const auto* slotFile = std::get_if<SlotFileImport>(&car.import)) {
            m_slotCommands.putSlotFileImport(car.target, *slotFile);
        } else {
            m_presetCommands.putPresetImport(car.target, std::get<PresetFileImport>(car.import));
        }
    }
    std::vector<std::string> withoutInventory;
    std::vector<std::size_t> keptInventory;
    // A second pass, so files are remembered only after the cars have all been put in their slots.
    for (const Checked& car : checked) {
        if (const auto* slotFile = std::get_if<SlotFileImport>(&car.import)) {
            m_slotCommands.rememberSlotFileImport(*slotFile, car.path);
            // Just Career slots are named here: without an inventory in the import they keep the
            // one they had. The two lists grow together, so the same position in both means the
            // same car.
            if (garage == Garage::Career && !slotFile->inventory) {
                withoutInventory.push_back(shownText(car.path));
                keptInventory.push_back(car.target.index);
            }
        } else {
            m_presetCommands.rememberPresetImport(std::get<PresetFileImport>(car.import), car.path);
        }
    }
    if (!withoutInventory.empty()) {
        std::string files;
        for (std::size_t i = 0; i < withoutInventory.size(); ++i) {
            files += (i == 0 ? "" : i + 1 == withoutInventory.size() ? " and " : ", ") + withoutInventory[i];
        }
        const bool one = keptInventory.size() == 1;
        m_prompts.showInformation("Attention", std::string("No part inventory file (*.u2ci) lies beside ") + files +
                                                   ": Career slot" + (one ? " " : "s ") + slotNumbers(keptInventory) +
                                                   (one ? " keeps the inventory it" : " keep the inventory they") +
                                                   " had in the save file.");
    }
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Imported " + std::to_string(paths.size()) + " cars from the library into " +
                                      std::string(garageWords(garage)) + " slots " + slotNumbers(*targets),
                                  {});
}

Result<std::string> LibraryCommands::madeFolder() {
    const std::string library = folder();
    // An existing folder is returned untouched. Anything else, including a failed status or a file
    // of that name, goes on to createDirectory(), whose failure supplies the reason for the user.
    if (const Result<files::FileStatus> status = m_fs.status(library);
        status && status->kind == files::FileKind::Folder) {
        return library;
    }
    if (const files::IoStatus made = m_fs.createDirectory(library); !made) {
        return fail("The library folder " + shownText(library) +
                    " could not be made: " + closedBy(made.error().reason));
    }
    return library;
}

Result<std::string> LibraryCommands::keep(const SlotTarget& target, const std::string& folder) {
    const std::string car = m_settings.slotName(target.slot);
    const Result<std::string> path = library::keptSlotFilePath(m_fs, folder, car);
    if (!path) {
        return fail("No name in the library folder " + shownText(folder) + " could be given to " + shownText(car) +
                    ": " + closedBy(path.error()));
    }
    // Keep guards the time between finding a free name and writing to it: a file that takes the
    // name meanwhile makes this fail instead of being replaced.
    if (const Result<std::string> written = m_slotCommands.writeSlotFiles(target, *path, files::ExistingFile::Keep);
        !written) {
        return fail(written.error());
    }
    // Called for its effect, the result being unused. It comes after the write has succeeded, so
    // that no build is registered with a file that was not made.
    m_settings.slotPresetNameHash(target.slot.record.presetData(), {}, *path);
    return *path;
}

void LibraryCommands::keepSlot() {
    const std::optional<SlotTarget> target = m_selection.commandTarget();
    // Keeping follows the rules of Export slot, and the refusal comes before madeFolder(), so a
    // slot that can't be exported does not cause a library folder to be made.
    if (!target || m_selection.refusedByRules(*target, SlotButton::ExportSlot)) {
        return;
    }
    const Result<std::string> library = madeFolder();
    if (!library) {
        reportError(m_prompts, library.error() + "\nNothing was kept.");
        return;
    }
    const Result<std::string> kept = keep(*target, *library);
    if (!kept) {
        reportError(m_prompts, kept.error());
        return;
    }
    // Shown again because keep() may have registered a name for the build in this slot.
    m_selection.showChangedSlot();
    m_statusLine.showTimedMessage("Slot " + std::to_string(target->number()) + " kept in the library as ", *kept);
    rescan();
}

void LibraryCommands::keepGarage() {
    const std::optional<SlotTarget> selected = m_selection.commandTarget();
    if (!selected) {
        return;
    }
    const Garage garage = selected->garage;
    std::vector<core::GarageSlot>& slots = m_profile.slotsOf(garage);
    std::vector<std::size_t> cars;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        // The rules for exporting decide which slots count, the same action keepGarage's
        // single-slot counterpart asks about. Refused slots are passed over silently and are not
        // part of the totals told below.
        if (!core::slotActionRefusal(garage, slots, index, core::SlotAction::Export)) {
            cars.push_back(index);
        }
    }
    const std::string phrase = garagePhrase(garage);
    // Tested before madeFolder(), so a garage with nothing to keep leaves no new folder behind.
    if (cars.empty()) {
        m_statusLine.showTimedMessage(std::string(garage == Garage::MyCars ? "My Cars" : "The Career garage") +
                                          " holds no car to keep in the library",
                                      {});
        return;
    }
    const Result<std::string> library = madeFolder();
    if (!library) {
        reportError(m_prompts, library.error() + "\nNothing was kept.");
        return;
    }
    std::size_t kept = 0;
    for (const std::size_t index : cars) {
        if (const Result<std::string> path = keep({garage, index, slots[index]}, *library); !path) {
            // Cars already written stay. If the third of five fails, kept is 2 and the text says
            // "2 of the 5 cars" were kept before it; the rescan at the end then lists those two.
            reportError(m_prompts, path.error() + "\n" +
                                       (kept == 0 ? "No car of " + phrase + " was kept in the library."
                                                  : std::to_string(kept) + " of the " + std::to_string(cars.size()) +
                                                        " cars of " + phrase + (kept == 1 ? " was" : " were") +
                                                        " kept in the library before it, and the others were not."));
            break;
        }
        ++kept;
    }
    m_selection.showChangedSlot();
    if (kept == cars.size()) {
        m_statusLine.showTimedMessage("Kept " + countOf(kept, "car", "cars") + " of " + phrase + " in the library: ",
                                      *library);
    }
    if (kept > 0) {
        rescan();
    }
}

void LibraryCommands::copyIn(const std::vector<std::string>& paths) {
    // Made once the first car file is found among the files.
    std::optional<std::string> library;
    std::size_t copied = 0;
    std::string refused;
    for (const std::string& path : paths) {
        // A slot file's part inventory file goes with it.
        if (std::ranges::any_of(paths, [&](const std::string& other) {
                // Pairs are matched on the exact path text derived from the slot file. The
                // inventory is skipped here because carFileAt() reads it along with its slot file;
                // taken on its own it would be refused.
                return other != path && files::endsWithIgnoringCase(other, core::kSlotFileExtension) &&
                       core::partInventoryPath(other) == path;
            })) {
            continue;
        }
        const Result<CarFile> car = carFileAt(m_fs, path);
        // A file that is no car is noted and the loop goes on with the next. A failed write
        // further down is different: it ends the copying, since later files would go to the same
        // folder.
        if (!car) {
            refused += (refused.empty() ? "" : "\n") + shownText(path) + " was not copied: " + car.error() + ".";
            continue;
        }
        if (!library) {
            Result<std::string> made = madeFolder();
            if (!made) {
                reportError(m_prompts, made.error() + "\nNothing was copied.");
                return;
            }
            library = std::move(made).value();
        }
        if (const Result<void> copy = copyCar(m_fs, m_prompts, *car, path, *library); !copy) {
            reportError(m_prompts, copy.error() + "\n" +
                                       (copied == 0 ? std::string("No car was copied into the library.")
                                                    : countOf(copied, "car was", "cars were") +
                                                          " copied into the library before it, and the others were "
                                                          "not."));
            // Cars copied before the failure stay in the library, so the window is brought up to
            // date before leaving.
            rescan();
            return;
        }
        ++copied;
    }
    if (copied > 0) {
        m_statusLine.showTimedMessage("Copied " + countOf(copied, "car", "cars") + " into the library: ", *library);
        rescan();
    }
    if (!refused.empty()) {
        m_prompts.showInformation("Attention", refused);
    }
}

// Has three outcomes: a path that may be moved, an empty optional when nothing is there any more,
// and an error that moveToTrash() treats as a reason to refuse the whole request.
Result<std::optional<std::string>> LibraryCommands::removableFile(const std::string& folder,
                                                                  const std::string& path) const {
    const files::PathPlatform platform = files::hostPlatform();
    const std::string file = m_fs.absolutePath(path);
    const std::vector<std::string_view> folderParts = files::pathComponents(folder, platform);
    const std::vector<std::string_view> fileParts = files::pathComponents(file, platform);
    const auto rooted = [platform](std::string_view text) {
        return !text.empty() && files::isPathSeparator(text.front(), platform);
    };
    // Compared name by name, so "/a/cars2/x" does not pass as lying below "/a/cars" as it would by
    // plain text prefix. The folder itself fails for having no further name, and ".." is refused
    // because "/a/cars/../x" would match the start and then climb out.
    const bool below =
        rooted(folder) == rooted(file) && fileParts.size() > folderParts.size() &&
        std::equal(folderParts.begin(), folderParts.end(), fileParts.begin()) &&
        std::ranges::none_of(fileParts, [](std::string_view part) { return part == "." || part == ".."; });
    if (!below) {
        return fail("is not in the library folder " + shownText(folder));
    }
    // Each name below the library folder is looked at in turn, so that no link on the way leads out of it.
    std::string reached = folder;
    for (std::size_t i = folderParts.size(); i < fileParts.size(); ++i) {
        reached = files::joinPath(reached, fileParts[i], platform);
        const Result<files::FileStatus> status = m_fs.status(reached);
        if (!status) {
            return fail("could not be looked at (" + status.error() + ")");
        }
        const bool last = i + 1 == fileParts.size();
        // Tested before the kind, since a link on the way could lead outside the folder even
        // though each name in the path looks right.
        if (status->link) {
            return fail(std::string(last ? "is a link" : "lies in a folder that is a link"));
        }
        // A missing name, or a file where a folder should be, means that nothing can lie at the
        // full path. That is no error: a row may be older than the last change on disk.
        if (status->kind == files::FileKind::Missing || (!last && status->kind != files::FileKind::Folder)) {
            return std::optional<std::string>();
        }
        if (last && status->kind == files::FileKind::Folder) {
            return fail(std::string("is a folder"));
        }
        if (last && status->kind == files::FileKind::Other) {
            return fail(std::string("is not a regular file"));
        }
    }
    return std::optional(reached);
}

void LibraryCommands::moveToTrash(const std::vector<std::string>& paths) {
    if (m_trash == nullptr || paths.empty()) {
        return;
    }
    const std::string library = folder();
    std::vector<std::string> files;
    // The first pass only collects. A path that is refused returns from here with nothing moved,
    // while one that is already gone is skipped and the rest go on.
    for (const std::string& path : paths) {
        const Result<std::optional<std::string>> file = removableFile(library, path);
        if (!file) {
            reportError(m_prompts, "Nothing was moved to the trash: " + shownText(path) + " " + file.error() + ".");
            return;
        }
        if (!*file) {
            continue;
        }
        files.push_back(**file);
        // The part inventory file belongs to the slot file beside it, and would be left without it; one that is no
        // regular file of the library stays where it is.
        if (files::endsWithIgnoringCase(**file, core::kSlotFileExtension)) {
            if (const Result<std::optional<std::string>> inventory =
                    removableFile(library, core::partInventoryPath(**file));
                inventory && *inventory) {
                files.push_back(**inventory);
            }
        }
    }
    std::size_t moved = 0;
    for (const std::string& file : files) {
        // Moves can't be undone from here, so the first failure stops the loop, and the text tells
        // how many files went before it. The count is of files, so a slot file with its inventory
        // counts as 2.
        if (const Result<void> trashed = m_trash->moveToTrash(file); !trashed) {
            reportError(m_prompts, shownText(file) + " could not be moved to the trash: " + closedBy(trashed.error()) +
                                       (moved == 0 ? std::string()
                                                   : "\n" + countOf(moved, "file was", "files were") +
                                                         " moved to the trash before it."));
            rescan();
            return;
        }
        ++moved;
    }
    if (moved > 0) {
        m_statusLine.showTimedMessage("Moved " + countOf(moved, "file", "files") + " to the trash", {});
    }
    // Done even when nothing was moved: the files asked for were then already gone, and a new scan
    // takes their rows away.
    rescan();
}

}  // namespace pitvault::app
