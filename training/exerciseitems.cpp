// The table of item kinds of the exercise window.
#include "training/colourorderitem.h"
#include "training/exerciseitem.h"
#include "training/flashcarditem.h"
#include "training/mandalaitem.h"
#include "training/oddoneoutitem.h"
#include "training/pathitems.h"
#include "training/phrasepickitem.h"
#include "training/picturegroupflashitem.h"
#include "training/picturepairsitem.h"
#include "training/restorepositionsitem.h"
#include "training/schultetableitem.h"
#include "training/twintargetsitem.h"

// Maps each item number to its kind. Items 1-5 share PathItem and differ by PathKind; items 7-10
// share FlashCardItem, which is given its number. Every number from 1 to 18 has a case, so nullptr
// comes only for numbers outside that range. The window makes one of each for itself when it is
// built.
std::unique_ptr<ExerciseItem> MakeExerciseItem(int n, TForm3 *form)
{
    switch (n) {
    case 1:
        return std::make_unique<PathItem>(form, PathKind::HorizontalZigzag);
    case 2:
        return std::make_unique<PathItem>(form, PathKind::VerticalZigzag);
    case 3:
        return std::make_unique<PathItem>(form, PathKind::FigureEight);
    case 4:
        return std::make_unique<PathItem>(form, PathKind::DiagonalPath);
    case 5:
        return std::make_unique<PathItem>(form, PathKind::RandomJump);
    case 6:
        return std::make_unique<TwinTargetsItem>(form);
    case 12:
        return std::make_unique<OddOneOutItem>(form);
    case 13:
        return std::make_unique<MandalaItem>(form);
    case 14:
        return std::make_unique<RestorePositionsItem>(form);
    case 16:
        return std::make_unique<PictureGroupFlashItem>(form);
    case 17:
        return std::make_unique<ColourOrderItem>(form);
    case 7:
    case 8:
    case 9:
    case 10:
        // The number lets the one flash-card kind tell items 7 to 10 apart.
        return std::make_unique<FlashCardItem>(form, n);
    case 11:
        return std::make_unique<SchulteTableItem>(form);
    case 15:
        return std::make_unique<PhrasePickItem>(form);
    case 18:
        return std::make_unique<PicturePairsItem>(form);
    default:
        return nullptr;
    }
}
