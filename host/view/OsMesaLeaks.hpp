// Mesa keeps the framebuffers it made for a context until the process ends. Included once by each
// program that renders a picture, so that the leak checker of a sanitizer build passes over them.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
#endif
