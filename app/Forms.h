#pragma once

// Creates the main window and then the 45 dialog windows, in order.
void CreateApplicationForms();
// Destroys them all (the dialogs with the main window).
void DestroyApplicationForms();
