#include <algorithm>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll.h"
#include "engine/utf8.h"
#include "engine/world.h"

namespace engine {

std::string EscapeRichText(const std::string& s) {
  // Why: "<" opens a tag; a zero-width joiner-free look-alike keeps the text readable.
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '<') out += "<\xE2\x80\x8B";  // "<" followed by a zero-width space: never a tag
    else out += c;
  }
  return out;
}

void InputField::SetText(const std::string& value) {
  std::string v = value;
  if (characterLimit > 0 && utf8::Length(v) > static_cast<size_t>(characterLimit))
    v = std::string(utf8::Prefix(v, characterLimit));
  if (v == text) return;
  text = v;
  onValueChanged.Invoke(text);
}

void InputField::Type(const std::string& utf8) {
  std::string clean;
  // The unsigned type matters: bytes from 0x80 up must pass the test, or multi-byte characters
  // would be lost.
  for (unsigned char c : utf8)
    if (c >= 0x20 && c != 0x7F) clean += static_cast<char>(c);  // no control characters
  SetText(text + clean);
}

void InputField::Backspace() {
  if (text.empty()) return;
  std::string v = text.substr(0, utf8::CharacterStart(text, text.size() - 1));
  text = v;
  onValueChanged.Invoke(text);
}

void InputField::LateUpdate() {
  // Why here: a dialog opened this frame must take the caret away before the frame is drawn.
  if (focused && !EventSystem::Uncovered(World::Get(), *this)) focused = false;
  if (Text* t = textComponent.Get()) {
    t->text = EscapeRichText(text) + (focused ? "|" : "");
    t->overflow = focused ? TextOverflow::OneLineShowEnd : TextOverflow::OneLineShowStart;
  }
  if (Text* p = placeholder.Get()) {
    p->gameObject()->SetActive(text.empty() && !focused);
    p->overflow = TextOverflow::OneLineShowStart;
  }
}

float ScrollRect::MaxOffset() const {
  GameObject* c = content.Get();
  if (!c) return 0;
  float view = vertical ? gameObject()->size.y : gameObject()->size.x;
  float full = vertical ? c->size.y * c->localScale.y : c->size.x * c->localScale.x;
  return std::max(0.f, full - view);
}

void ScrollRect::OnDrag(Vec2 p) {
  // The offset grows as the pointer moves towards lower coordinates, so the content follows the
  // pointer.
  float d = vertical ? (last.y - p.y) : (last.x - p.x);
  last = p;
  offset = std::clamp(offset + d, 0.f, MaxOffset());
  if (Scrollbar* s = verticalScrollbar.Get(); s && vertical) {
    float m = MaxOffset();
    // The bar runs the other way: 1 is the start and 0 the end. With a range of 300, offset 75
    // gives 0.75, and LateUpdate() turns that back into 75.
    s->value = m > 0 ? 1 - offset / m : 1;
  }
}

void ScrollRect::LateUpdate() {
  GameObject* c = content.Get();
  if (!c) return;
  // Why: the content's own arrangement may run after this in the frame; its entries added this
  // frame must be placed (and the content sized) before the content is scrolled into place.
  if (auto* layout = c->GetComponent<LayoutGroup>(); layout && layout->enabled()) layout->LateUpdate();
  float m = MaxOffset();
  if (Scrollbar* s = verticalScrollbar.Get(); s && vertical) offset = (1 - s->value) * m;
  offset = std::clamp(offset, 0.f, m);
  GameObject* self = gameObject();
  // At offset 0 the content's low edge meets the view's: view 100 and content 300 give y = 100, so
  // the edge lies at -50.
  if (vertical) c->localPosition.y = -self->size.y / 2 + c->size.y * c->localScale.y / 2 - offset;
  if (horizontal) c->localPosition.x = -self->size.x / 2 + c->size.x * c->localScale.x / 2 - offset;
}

void LayoutGroup::LateUpdate() {
  // Why: a child being dragged (a makeup tool) must not be pulled back every frame.
  // A long list (the gallery's grid) is compared only after some list of children changed,
  // and then in place, without building a copy of it.
  const uint64_t edits = GameObject::TreeEdits();
  if (edits == checkedEdits && arrangedCell == cellSize) return;
  checkedEdits = edits;
  size_t at = 0;
  bool same = arrangedCell == cellSize;
  for (auto& ch : gameObject()->Children()) {
    if (!same) break;
    if (!ch->activeSelf() || ch->IsDestroyed()) continue;
    same = at < arranged.size() && arranged[at] == ch.get();
    ++at;
  }
  if (!same || at != arranged.size()) Arrange();
}

void LayoutGroup::Arrange() {
  GameObject* self = gameObject();
  std::vector<GameObject*> kids;
  for (auto& ch : self->Children())
    if (ch->activeSelf() && !ch->IsDestroyed()) kids.push_back(ch.get());
  arranged.assign(kids.begin(), kids.end());
  arrangedCell = cellSize;
  int n = static_cast<int>(kids.size());
  if (axis == Axis::Horizontal) {
    // Three cells of 100 with spacing 10 and padding 5 give 330, with centres at -110, 0 and 110.
    self->size.x = std::max(0.f, 2 * padding + n * cellSize.x + std::max(0, n - 1) * spacing);
    if (self->size.y < cellSize.y) self->size.y = cellSize.y + 2 * padding;
    for (int i = 0; i < n; ++i) {
      kids[i]->size = cellSize;
      kids[i]->localPosition = {-self->size.x / 2 + padding + cellSize.x / 2 + i * (cellSize.x + spacing), 0, 0};
    }
  } else if (axis == Axis::Vertical) {
    self->size.y = std::max(0.f, 2 * padding + n * cellSize.y + std::max(0, n - 1) * spacing);
    if (self->size.x < cellSize.x) self->size.x = cellSize.x + 2 * padding;
    for (int i = 0; i < n; ++i) {
      kids[i]->size = cellSize;
      kids[i]->localPosition = {0, -self->size.y / 2 + padding + cellSize.y / 2 + i * (cellSize.y + spacing), 0};
    }
  } else {
    int cols = std::max(1, columns);
    // Rounds up, so a part-filled row counts: 7 children in 3 columns need 3 rows.
    int rows = (n + cols - 1) / cols;
    self->size.y = std::max(0.f, 2 * padding + rows * cellSize.y + std::max(0, rows - 1) * spacing);
    float width = 2 * padding + cols * cellSize.x + (cols - 1) * spacing;
    if (self->size.x < width) self->size.x = width;
    // Measured from the grid's own width, so the columns stay centred in a wider object.
    float left = -width / 2 + padding + cellSize.x / 2;
    for (int i = 0; i < n; ++i) {
      kids[i]->size = cellSize;
      kids[i]->localPosition = {left + (i % cols) * (cellSize.x + spacing),
                                -self->size.y / 2 + padding + cellSize.y / 2 + (i / cols) * (cellSize.y + spacing), 0};
    }
  }
}

}  // namespace engine
