// The program's one window, Form1: its place and size, and its 37 controls,
// built from the layout table of layout/form1layout.h, with their two handlers.
#pragma once

#include <string_view>

#include "platform/tform.h"

namespace mcarea {

class TButton;
class TComboBox;
class TDrawingLayer;
class TEdit;
class TImage;
class TLabel;
class TRadioButton;
class PressWatcher;
struct TFormControl;

class TForm1 final : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // In creation order, which is also the order in which labels and the image
  // are painted.
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label16 = nullptr;
  TLabel* Label17 = nullptr;
  TLabel* Label18 = nullptr;
  TLabel* Label19 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TEdit* Edit4 = nullptr;
  TEdit* Edit5 = nullptr;
  TEdit* Edit6 = nullptr;
  TEdit* Edit7 = nullptr;
  TEdit* Edit8 = nullptr;
  TEdit* Edit9 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TEdit* Edit10 = nullptr;
  TEdit* Edit11 = nullptr;
  TEdit* Edit12 = nullptr;

  // What Build draws, over the labels and Image1 and under every other
  // control; it scrolls with the content and keeps the plot across repaints.
  TDrawingLayer* DrawingLayer() const { return drawing_layer_; }

  // Exit.
  void Button1Click();
  // Build.
  void Button2Click();

  // Hands every press of Build to the watcher (none: the window presses by
  // itself), which must outlive the presses.
  void WatchPresses(PressWatcher* watcher) { press_watcher_ = watcher; }

 private:
  // A control of the layout table, of the row's kind, at its place with its
  // caption and font.
  QWidget* Add(const TFormControl& row);
  template <typename Control>
  Control* Add(const TFormControl& row);
  // The control of the table's row of that name, which must be of that kind.
  template <typename Control>
  Control* Named(std::string_view name) const;

  TDrawingLayer* drawing_layer_ = nullptr;
  PressWatcher* press_watcher_ = nullptr;
};

}  // namespace mcarea
