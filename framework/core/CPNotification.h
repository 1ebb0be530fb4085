#pragma once
// Requests for the user's attention while another application is in front.
// This platform offers none: nothing is installed and every request is
// declined.

bool CPInstallNotification(const unsigned char* text, unsigned int id);
bool CPInstallNotification(unsigned int id);
bool CPHasNotification();
short CPRemoveNotification();
