// The scripted message service, compiled once into this test program.
#include "fakes/ScriptedMessages.cpp"
