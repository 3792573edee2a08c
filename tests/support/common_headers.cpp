// Empty: the target built of this file owns the precompiled header of the
// headers every test source includes (tests/CMakeLists.txt), which the test
// programs of the sanitizer build reuse.
