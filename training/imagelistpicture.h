#pragma once
#include "platform/window.h"

class QLabel;

// Picture `index` of an image list into an image, the list's key colour made
// transparent; an index the list does not hold leaves the image empty and
// fully transparent.
void LoadImageListPicture(const platform::ImageList &list, int index, QLabel *image);
