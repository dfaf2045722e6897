// Pictures of an image list put into an image; the digit pictures.
#include "training/imagelistpicture.h"

#include <QLabel>
#include <algorithm>

void LoadImageListPicture(const platform::ImageList &list, int index, QLabel *image)
{
    if (image)
        image->setPixmap(list.picture(index));
}

const platform::ImageList &DigitPictures()
{
    static const platform::ImageList digits(QStringLiteral("other_ico"));
    return digits;
}

void DrawCounter(int n, QLabel *tens, QLabel *units)
{
    n = std::clamp(n, 0, 99);
    LoadImageListPicture(DigitPictures(), n >= 10 ? n / 10 : 10, tens);
    LoadImageListPicture(DigitPictures(), n % 10, units);
}
