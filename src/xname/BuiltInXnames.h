#pragma once

#include <array>
#include <string_view>

namespace pitvault::xname {

struct BuiltInXname {
    std::string_view xname;
    std::string_view hashText;
};

inline constexpr std::string_view kEmptySlotName = "(empty)";

// The cars the game ships with, in the game's order; the last entry names the all-zero hash of an
// empty slot and is not the hash of its own name.
inline constexpr std::array<BuiltInXname, 32> kBuiltInXnames{{
    {"PEUGOT", "0x13E5B272"},     {"FOCUS", "0xDF04CA02"},        {"COROLLA", "0xEB137CF7"},
    {"240SX", "0x80FB5001"},      {"MIATA", "0x6B5D4503"},        {"CIVIC", "0x4DC09002"},
    {"PEUGOT106", "0x0A07104B"},  {"CORSA", "0xD7FA9302"},        {"HUMMER", "0x4DDD2661"},
    {"NAVIGATOR", "0x4AC91902"},  {"ESCALADE", "0x714770CF"},     {"TIBURON", "0x2205FD04"},
    {"SENTRA", "0xECBFAE79"},     {"CELICA", "0x60EC5A54"},       {"IS300", "0xEE360203"},
    {"SUPRA", "0x8AC4B803"},      {"GOLF", "0x87301600"},         {"A3", "0x53040000"},
    {"RSX", "0x7CDB0000"},        {"ECLIPSE", "0x84DA0275"},      {"TT", "0xE7060000"},
    {"RX8", "0x01DC0000"},        {"350Z", "0xD1C60A00"},         {"G35", "0x6EA80000"},
    {"3000GT", "0x5D9B7C2D"},     {"GTO", "0xC9AC0000"},          {"MUSTANGGT", "0x19581635"},
    {"SKYLINE", "0x5E3748BE"},    {"LANCEREVO8", "0xF6EFD209"},   {"RX7", "0x00DC0000"},
    {"IMPREZAWRX", "0xF85844CF"}, {kEmptySlotName, "0x00000000"},
}};

}  // namespace pitvault::xname
