#include "training/imagelistpicture.h"

#include <QLabel>

void LoadImageListPicture(const platform::ImageList &list, int index, QLabel *image)
{
    if (image)
        image->setPixmap(list.picture(index));
}
