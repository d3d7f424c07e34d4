// The widget tests are not linked with tests/fakes; they compile the scripted
// message service from here.
#include "fakes/ScriptedMessages.cpp"
