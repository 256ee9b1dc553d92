// The layout of the program's one window, Form1, as data: its fonts, its 37
// controls with their places, captions or initial texts, fonts and tab places,
// and the labels that caption its fields. The window builds itself from these
// tables and the page is laid out from them; neither keeps a copy. Plain data
// with no Qt, so that the page's build reads it as the window's does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mcarea {

// The colour of a font's text, 0xRRGGBB; no value is the system's window-text
// colour.
using TFormColour = std::optional<std::uint32_t>;

// The colours and fonts keep the names the form's description gives them
// (clWindowText, F1 ...), so that the table below reads like that description.
inline constexpr TFormColour clWindowText;
inline constexpr TFormColour clRed{0xFF0000};
inline constexpr TFormColour clSilver{0xC0C0C0};

// A font of the form: the window font's face at a character height in pixels.
struct TFormFont {
  std::string_view name;
  int height;
  bool bold;
  TFormColour colour;
};

// A control that keeps the window's own font, F1.
inline constexpr TFormFont kNoFont{"", 0, false, clWindowText};
inline constexpr TFormFont F1{"F1", 11, false, clWindowText};
inline constexpr TFormFont F2{"F2", 11, true, clWindowText};
inline constexpr TFormFont F3{"F3", 12, true, clRed};
inline constexpr TFormFont F4{"F4", 11, true, clRed};
inline constexpr TFormFont F5{"F5", 13, false, clWindowText};
inline constexpr TFormFont F6{"F6", 13, true, clRed};
inline constexpr TFormFont F7{"F7", 13, true, clSilver};
inline constexpr TFormFont F8{"F8", 13, true, clWindowText};

// The window's own font, which every control without a font of its own has.
inline constexpr const TFormFont& kWindowFont = F1;

inline constexpr std::array<TFormFont, 8> kForm1Fonts = {F1, F2, F3, F4, F5, F6, F7, F8};

enum class TFormControlKind { Image, Label, Button, Edit, RadioButton, ComboBox };

// Outside the tab order.
inline constexpr int kNoTab = -1;

struct TFormControl {
  std::string_view name;
  TFormControlKind kind;
  int left;
  int top;
  int width;
  int height;
  // The caption of an image, a label or a button, the initial text of a
  // field or of the combo box's field; UTF-8.
  std::string_view caption;
  TFormFont font;
  int tab;
};

// In creation order, which is also the order in which labels and the image are
// painted.
// clang-format off
inline constexpr std::array<TFormControl, 37> kForm1Controls = {{
//   Name            Kind                           Left  Top  Width Height Caption or initial text                            Font     Tab
    {"Image1",       TFormControlKind::Image,        20,  20, 580, 580, "",                                                  kNoFont, kNoTab},
    {"Label1",       TFormControlKind::Label,       608,  24, 214,  13, "Введите координаты треугольника:",                  F3,      kNoTab},
    {"Label2",       TFormControlKind::Label,       608,  56,  69,  13, "Вершина А:",                                        F2,      kNoTab},
    {"Label3",       TFormControlKind::Label,       696,  56,  20,  13, "Xa:",                                               F2,      kNoTab},
    {"Label4",       TFormControlKind::Label,       704,  88,  13,  13, "Y:",                                                F2,      kNoTab},
    {"Label5",       TFormControlKind::Label,       608, 120,  69,  13, "Вершина В:",                                        F2,      kNoTab},
    {"Label6",       TFormControlKind::Label,       696, 120,  20,  13, "Xb:",                                               F2,      kNoTab},
    {"Label7",       TFormControlKind::Label,       608, 160,  69,  13, "Вершина С:",                                        F2,      kNoTab},
    {"Label8",       TFormControlKind::Label,       696, 160,  20,  13, "Xc:",                                               F2,      kNoTab},
    {"Label9",       TFormControlKind::Label,       696, 192,  20,  13, "Yc:",                                               F2,      kNoTab},
    {"Label10",      TFormControlKind::Label,       608, 232, 180,  26, "Введите координаты прямоугольного  треугльника",    F4,      kNoTab},
    {"Label11",      TFormControlKind::Label,       608, 272,  93,  13, "Прямой угол Р:",                                    F2,      kNoTab},
    {"Label12",      TFormControlKind::Label,       688, 296,  20,  13, "Xp:",                                               F2,      kNoTab},
    {"Label13",      TFormControlKind::Label,       688, 328,  20,  13, "Yp:",                                               F2,      kNoTab},
    {"Label14",      TFormControlKind::Label,       608, 360, 166,  13, "Горизонтальная сторона А:",                         F2,      kNoTab},
    {"Label15",      TFormControlKind::Label,       608, 416, 153,  13, "Вертикальная сторона В:",                           F2,      kNoTab},
    {"Label16",      TFormControlKind::Label,       728, 480,  34,  13, "Цвет:",                                             F2,      kNoTab},
    {"Label17",      TFormControlKind::Label,       616, 552, 107,  13, "Количество точек",                                  F2,      kNoTab},
    {"Label18",      TFormControlKind::Label,        24, 616, 148,  16, "Кол-во точек в фигуре",                             F5,      kNoTab},
    {"Label19",      TFormControlKind::Label,       360, 616,  66,  16, "Площадь",                                           F6,      kNoTab},
    {"Button1",      TFormControlKind::Button,      736, 616,  89,  25, "Выход",                                             F7,      0},
    {"Button2",      TFormControlKind::Button,      616, 616,  89,  25, "Построить",                                         F8,      1},
    {"Edit1",        TFormControlKind::Edit,        728,  48,  89,  21, "вводить сюда",                                      F1,      2},
    {"Edit2",        TFormControlKind::Edit,        728,  80,  89,  21, "",                                                  F1,      3},
    {"Edit3",        TFormControlKind::Edit,        728, 120,  89,  21, "",                                                  F1,      4},
    {"Edit4",        TFormControlKind::Edit,        728, 160,  89,  21, "",                                                  F1,      5},
    {"Edit5",        TFormControlKind::Edit,        728, 192,  89,  21, "",                                                  F1,      6},
    {"Edit6",        TFormControlKind::Edit,        728, 296,  89,  21, "",                                                  F1,      7},
    {"Edit7",        TFormControlKind::Edit,        728, 328,  89,  21, "",                                                  F1,      8},
    {"Edit8",        TFormControlKind::Edit,        728, 384,  89,  21, "",                                                  F1,      9},
    {"Edit9",        TFormControlKind::Edit,        728, 440,  89,  21, "",                                                  F1,      10},
    {"RadioButton1", TFormControlKind::RadioButton, 616, 480,  81,  17, "AND",                                               F2,      11},
    {"RadioButton2", TFormControlKind::RadioButton, 616, 512,  81,  17, "OR",                                                F2,      12},
    {"ComboBox1",    TFormControlKind::ComboBox,    728, 512,  89,  21, "",                                                  F1,      13},
    {"Edit10",       TFormControlKind::Edit,        728, 552,  89,  21, "",                                                  F1,      14},
    {"Edit11",       TFormControlKind::Edit,        184, 616,  89,  21, "",                                                  F1,      15},
    {"Edit12",       TFormControlKind::Edit,        440, 616, 105,  21, "",                                                  F1,      16},
}};
// clang-format on

// The one label whose caption wraps, at blanks, onto a second line.
inline constexpr std::string_view kForm1WrappedLabel = "Label10";

// The label that names a field for assistive technology (and whose mnemonic
// would reach it), and for the vertex fields also the label of the vertex it
// belongs to, which describes it; no vertex is an empty name.
struct TFormFieldCaption {
  std::string_view field;
  std::string_view caption;
  std::string_view vertex;
};

// clang-format off
inline constexpr std::array<TFormFieldCaption, 13> kForm1FieldCaptions = {{
    {"Edit1",     "Label3",  "Label2"},
    {"Edit2",     "Label4",  "Label2"},
    {"Edit3",     "Label6",  "Label5"},
    {"Edit4",     "Label8",  "Label7"},
    {"Edit5",     "Label9",  "Label7"},
    {"Edit6",     "Label12", "Label11"},
    {"Edit7",     "Label13", "Label11"},
    {"Edit8",     "Label14", ""},
    {"Edit9",     "Label15", ""},
    {"ComboBox1", "Label16", ""},
    {"Edit10",    "Label17", ""},
    {"Edit11",    "Label18", ""},
    {"Edit12",    "Label19", ""},
}};
// clang-format on

}  // namespace mcarea
