// A shared library without a plug-in entry.
extern "C" int NotAPluginEntry() { return 1; }
