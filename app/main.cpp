/*
 * Entry point: runtime set-up, static initialisers, Main, then finalisers and the exit code.
 */
#include "app/Startup.h"
#include "framework/Runtime.h"

int main(int argc, char** argv) {
  Runtime::Init(argc, argv);
  Runtime::RunStaticInitialisers();
  Main();
  Runtime::RunFinalisers();
  return Runtime::ExitRoutine();
}
