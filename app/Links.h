// The web pages and the help file the program opens through the desktop.
#pragma once

#include <functional>

#include <QString>

inline const char* const kProductPage = "https://www.quorvane.example/lumivex/";
inline const char* const kEffectSamplesPage = "https://www.quorvane.example/lumivex/effects/";
inline const char* const kSupportPage = "https://www.quorvane.example/support/";
inline const char* const kTutorialPage = "https://www.quorvane.example/lumivex/tutorial/";
inline const char* const kMakerHomePage = "https://www.quorvane.example/";
inline const char* const kHelpFile = "Help.chm";

// Hands a fixed address to the desktop's browser; the result is not checked.
void OpenWebPage(const QString& url);
// Opens a file of the program folder with the desktop's viewer.
void OpenProgramFile(const QString& name);
// Test support: when set, the two calls above report here instead.
void SetDesktopOpenHook(std::function<void(const QString&)> hook);
