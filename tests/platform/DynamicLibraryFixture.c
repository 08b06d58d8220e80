/* A tiny library for the run-time loading tests: one function and one object to look up. */
__attribute__((visibility("default"))) int qrg_fixture_answer(void) { return 42; }
__attribute__((visibility("default"))) const int qrg_fixture_marker = 7;
