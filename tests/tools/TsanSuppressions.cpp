// Linked into the threaded tests. This Qt is not built with ThreadSanitizer and its mutexes
// wait on futexes that ThreadSanitizer cannot see, so the end of any QThread is reported.
// Here that is QtTest's own watchdog thread, at the end of every test program: its wait
// condition is freed by ~QWaitCondition (our code uses none), its state by QTest::qRun
// (ignored by ignoring what libQt6Test itself asks of the runtime; our code runs outside
// that library).
extern "C" const char *__tsan_default_suppressions();

extern "C" const char *__tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "called_from_lib:libQt6Test.so.6\n";
}
