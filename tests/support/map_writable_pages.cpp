// Linked into every test program of the sanitizer build.
//
// At exit the leak checker scans the writable segments of every loaded
// module for pointers into the heap: the sanitizer runtimes' own .bss alone
// is some twelve megabytes, nearly all of it never touched, and the scan
// meets each of those pages for the first time, one page fault a page
// (several thousand a process, and the suite starts hundreds of processes).
// Asking the kernel to map them all at start, one call a segment, leaves the
// scan the same ranges, already mapped: what it reads and what it reports do
// not change.

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22  // Linux 5.14
#endif

namespace qx::test {
namespace {

int MapWritableSegments(dl_phdr_info* info, size_t, void*) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0 || segment.p_memsz == 0) {
      continue;
    }
    const std::uintptr_t begin = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
    const std::uintptr_t end = (info->dlpi_addr + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
    // An older kernel refuses the advice: the scan then maps the pages
    // itself, as it always did.
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
  }
  return 0;
}

[[gnu::constructor]] void MapWritablePagesAtStart() { dl_iterate_phdr(MapWritableSegments, nullptr); }

}  // namespace
}  // namespace qx::test
