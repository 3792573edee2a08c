// Empty: the two targets built of this file own the precompiled headers of
// the fuzz build (fuzz/CMakeLists.txt), the one its libraries reuse and the
// one its targets reuse.
