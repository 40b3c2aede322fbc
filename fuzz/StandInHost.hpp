// The stand-in host for fuzz targets that reach the host: connected once, made fresh for every
// input, and checked after it as a careful add-on leaves it.
#pragma once

// A fresh host with the add-on linked in and handed the table; its home folder
// TUNDREL_FUZZ_HOME, or one of this process below /tmp.
void FreshStandInHost();
// Traps when the input left host memory alive or broke a contract of the host.
void CheckStandInHost();
