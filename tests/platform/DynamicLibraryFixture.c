/* A tiny library for the run-time loading tests: one function and one object to look up. */
#if defined(_WIN32)
#define QRG_FIXTURE_EXPORT __declspec(dllexport)
#else
#define QRG_FIXTURE_EXPORT __attribute__((visibility("default")))
#endif

QRG_FIXTURE_EXPORT int qrg_fixture_answer(void) { return 42; }
QRG_FIXTURE_EXPORT const int qrg_fixture_marker = 7;
