#pragma once
// The start-up sequence.

// The main routine: early start-up, the framework's initialisation with the late start-up,
// then the event loop until the application quits.
void Main();
void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void LateStartup();
void MakeDefaultView();
