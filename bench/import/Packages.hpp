// The generated packages the benchmark imports, and the least work an import can do with one.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr uint32_t Seed = 2024;

// The large package: the site's size gives the terrain and the rasters, the rest is asked for.
constexpr int LargeSize = 13;
extern const std::vector<std::string> LargeDetail;

// Made by the generator's own program: this process stays small, and a child starts with what
// it has resident. Its standard error goes to `errorLog`.
bool MakePackage(int size, const std::vector<std::string>& detail, const std::string& zip, const std::string& errorLog);

// Every file below the folder read once, whole, in 1 MiB blocks: the least an import can do
// with the package it unpacked. Best of `repeats`; adds up the bytes.
double ReadEveryFileOnce(const std::filesystem::path& folder, int repeats, uintmax_t* bytes);
