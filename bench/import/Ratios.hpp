// The whole import against unzip of the same package plus one read of every file, per package.
#pragma once

int RunRatios(int argc, char** argv);
