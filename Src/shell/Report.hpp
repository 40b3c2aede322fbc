// One line in the host's report window.
#pragma once

// printf-style; the format is taken in the system character code. The host's result is ignored:
// there is nowhere better to report a failure of the report window.
void ReportMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
