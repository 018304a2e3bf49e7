#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "SettingsFile.h"
#include "SettingsSource.h"
#include "files/FileSystem.h"

namespace pitvault::settings {

// What a table takes in place of a file that neither name holds.
enum class MissingFile {
    // Nothing: the table becomes empty.
    EmptiesTable,
    // The table as it stands: what it holds is written to the file that comes next.
    KeepsTable,
};

// What a load did to the table, so that what is built from the table is built again only when it changed.
enum class Loaded { Kept, Replaced };

// A settings file's form: the table it holds in memory, its names, what a missing file does, and the way from the
// file's top object to the table and from the table to the file's text.
template <typename F>
concept SettingsFormat = requires(nlohmann::ordered_json object, std::string_view fileName,
                                  const typename F::Table& t) {
    { F::kNames } -> std::convertible_to<SettingsFileNames>;
    { F::kMissingFile } -> std::convertible_to<MissingFile>;
    { F::parse(std::move(object), fileName) } -> std::same_as<Result<typename F::Table>>;
    { F::format(t) } -> std::same_as<std::string>;
};

// A change to a table, which says whether the file must be written for it.
template <typename C, typename Table>
concept TableChange = requires(C change, Table& table) {
    { change(table) } -> std::same_as<bool>;
};

// One settings file's table in memory, kept in step with the file that every window of the program shares. A load
// takes the file in while it stands otherwise than at the last read; a change is made under the file's lock to the
// file as it is then, so that what other windows wrote meanwhile stays in it.
template <SettingsFormat Format>
class SettingsTable {
public:
    using Table = typename Format::Table;

    explicit SettingsTable(Table table = {}) : m_table(std::move(table)) {}

    const Table& table() const { return m_table; }

    // Replaces the table with the current file, or with the legacy one while the current one is missing; with
    // neither, the format's rule for a missing file holds. A file that can't be read or has the wrong shape leaves
    // the table as it was and fails with the error box's text. Files that stand as they did at the last load are
    // not read again; the working folder, when there is need to, is looked at through `folder`.
    Result<Loaded> load(const files::FileSystem& fs, const WorkingFolderLook& folder = {}) {
        if (m_source.unchanged(fs, folder)) {
            return Loaded::Kept;
        }
        Result<SettingsRead> read = m_source.read(fs);
        if (Format::kMissingFile == MissingFile::KeepsTable && read && !read->found()) {
            m_source.taken();
            return Loaded::Kept;
        }
        Result<Table> table = tableOf(std::move(read), m_table);
        if (!table) {
            return fail(table.error());
        }
        m_table = std::move(table).value();
        m_source.taken();
        return Loaded::Replaced;
    }

    // Changes the file: under its lock it is read again as load reads it (the table stands in for a missing file
    // when the format keeps it), `change` is made to that table and says whether the file must be written, and the
    // file is written whole under its current name when it must or when it isn't the current file yet. The table
    // then is the file as it is now, other windows' changes included. When nothing could be written, the table
    // stays as it was and the failure is the error box's text.
    template <TableChange<Table> Change>
    Result<void> update(files::FileSystem& fs, Change change) {
        Result<LockedSettingsRead> locked = lockAndReadSettingsFile(fs, Format::kNames);
        if (!locked) {
            return fail(locked.error());
        }
        const bool currentFile = locked->read.fileName == Format::kNames.current;
        Result<Table> table = tableOf(std::move(locked->read), m_table);
        if (!table) {
            return fail(table.error());
        }
        if (change(*table) || !currentFile) {
            const Result<void> written = writeSettingsText(fs, Format::kNames.current, Format::format(*table));
            if (!written) {
                return written;
            }
        }
        m_table = std::move(table).value();
        m_source.forget();
        return {};
    }

    // Whether the current file, as it stands now, gives a table for which `holds` is true, when the table in memory
    // already does: then nothing is to be written, and no lock is needed. A current file that stands as the table
    // took it is not read again; one read again that gives such a table replaces the table. Any other outcome,
    // a failed read included, leaves the table as it was, for an update to settle.
    template <std::predicate<const Table&> Holds>
    bool currentFileHolds(const files::FileSystem& fs, Holds holds) {
        if (!holds(m_table)) {
            return false;
        }
        if (m_source.unchangedCurrentFile(fs)) {
            return true;
        }
        Result<SettingsRead> read = m_source.read(fs);
        if (!read || read->fileName != Format::kNames.current) {
            return false;
        }
        Result<Table> table = tableOf(std::move(read), m_table);
        if (!table || !holds(*table)) {
            return false;
        }
        m_table = std::move(table).value();
        m_source.taken();
        return true;
    }

private:
    // The table a read gives; `standing` is taken for a missing file when the format keeps the table.
    static Result<Table> tableOf(Result<SettingsRead> read, const Table& standing) {
        const Result<nlohmann::ordered_json*> object = settingsObject(read);
        if (!object) {
            return fail(object.error());
        }
        if (*object == nullptr) {
            return Format::kMissingFile == MissingFile::KeepsTable ? standing : Table{};
        }
        return Format::parse(std::move(**object), read->fileName);
    }

    Table m_table;
    SettingsSource m_source{Format::kNames};
};

}  // namespace pitvault::settings
