#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "keys/ItemList.h"
#include "text/Catalogue.h"
#include "ui/ScreenPlacement.h"

// What the window logic uses of each control; one implementation per toolkit, fakes in tests.

class Captioned {
 public:
  virtual ~Captioned() = default;
  virtual std::string caption() const = 0;
  virtual void setCaption(const std::string& text) = 0;
};

enum class PointerShape { Default, HandPoint };

class Form : public Captioned {
 public:
  virtual int top() const = 0;
  virtual int left() const = 0;
  virtual void setTop(int top) = 0;
  virtual void setLeft(int left) = 0;
  virtual void setCursor(PointerShape cursor) = 0;
  // Whether the window stays above other windows.
  virtual void setStayOnTop(bool onTop) = 0;
  virtual WindowFrame frame() const = 0;
  // The work areas of every monitor; empty when the system does not tell.
  virtual std::vector<ScreenRect> workAreas() const = 0;
  // Places the controls for the texts of a language (the layout's boxes for it); the window
  // keeps its size.
  virtual void layOutFor(Language language) = 0;
  // Shows the window and brings it to the front, restoring it when minimised.
  virtual void bringToFront() = 0;
  // Closes the window as its close button does.
  virtual void close() = 0;
};

class InputControl {
 public:
  virtual ~InputControl() = default;
  virtual bool enabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
};

class TextInput : public InputControl {
 public:
  virtual std::string text() const = 0;
  virtual void setText(const std::string& text) = 0;
};

class KeyComboBox : public TextInput, public ItemList {};

class CheckBox : public InputControl {
 public:
  virtual bool checked() const = 0;
  virtual void setChecked(bool checked) = 0;
};

// The run indicator: lit in the active-caption colour, unlit white.
class Indicator {
 public:
  virtual ~Indicator() = default;
  virtual void setLit(bool lit) = 0;
  // The lit colour, 0xRRGGBB.
  virtual std::uint32_t litColour() const = 0;
};

// A list of texts, one of them selected (or none).
class ListControl {
 public:
  virtual ~ListControl() = default;
  virtual void setItems(const std::vector<std::string>& items) = 0;
  // -1 where none is.
  virtual int selected() const = 0;
  virtual void setSelected(int index) = 0;
};
