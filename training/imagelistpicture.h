// Pictures of an image list put into an image; the digit pictures.
#pragma once
#include "platform/window.h"

class QLabel;

// Picture `index` of an image list into an image, the list's key colour made
// transparent; an index the list does not hold leaves the image empty and
// fully transparent.
void LoadImageListPicture(const platform::ImageList &list, int index, QLabel *image);

// The digit pictures of the seconds counters (0-9 digits, 10 blank), loaded once.
const platform::ImageList &DigitPictures();

// Draws n (0-99) with digit pictures: the tens into `tens` (blank below 10),
// the units into `units`. Values outside 0-99 are drawn at the nearest end.
void DrawCounter(int n, QLabel *tens, QLabel *units);
