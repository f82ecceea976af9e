// What the set-up screens share: their keys, the colour step, the
// confirmed write and the colour screens' instructions.
#pragma once

// The screens driven by WaitKey judge the key's last character as it is.
enum class SetupKey { kRaise, kLower, kEnter, kEsc, kSpace, kOther };
SetupKey ReadSetupKey();
// Reads keys until one raises, lowers, confirms or leaves; beeps at the rest.
SetupKey ReadStepKey();

// The colour number one up for a raising key, one down for a lowering key,
// wrapping between 0 and 15; any other key leaves the colour as it is.
double StepColour(double colour, SetupKey key);

// The confirmed change of a screen: the message on a clear page, then CONFIG.VLM.
void ShowWritingChanges();
void WriteChangesToDisk();

// The heading and instructions of a colour screen; space_help is for a
// screen with two colours to switch between.
void DrawColourScreenText(const char* title, const char* purpose, const char* space_help = nullptr);
