// Heap pages the add-on has freed stay with the process until the allocator is asked to give
// them back; a step that drops a large working set before it makes its largest blocks asks,
// so that those blocks do not stack on top of memory nobody uses any more.
#pragma once

namespace OS {

void ReturnFreedMemory();

}  // namespace OS
