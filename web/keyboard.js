// The keyboard for the game's text fields (build-web/site/): while a field of the game takes
// typing, an input element of the page lies over it, transparent and never in a finger's way,
// and holds the focus, so that a phone opens its keyboard there; what is typed into it (keys,
// an input method's composition, Backspace, Enter) reaches the game as its own typing. It is
// let go when the game's field lets go (a tap elsewhere, a dialog over the field, Enter), and
// the field lets go when the player puts the keyboard away (the element loses the focus).
'use strict';
window.dressupKeyboard = function(Module, canvas) {
  var input = document.createElement('input');
  input.id = 'typing';
  input.type = 'text';
  input.tabIndex = -1;
  input.autocomplete = 'off';
  input.spellcheck = false;
  input.setAttribute('autocapitalize', 'off');
  input.setAttribute('autocorrect', 'off');
  input.setAttribute('aria-label', 'Text of the game\'s field');
  document.body.appendChild(input);

  var typed = '';    // the field's text as the game holds it, with what has been sent since
  var composing = false;
  var field = null;  // the field's rectangle on the design screen while it takes typing
  var fingers = 0;
  var focusAtLift = false;
  var refocusing = false;  // the page itself moves the focus off the element and back
  var touched = false;     // the player has used a finger on the game

  function call(name, value) { Module.ccall(name, null, ['string'], [value]); }

  // What changed in the element reaches the game as Backspaces and typed text (its Backspace
  // removes one character, a code point), so a word an input method replaces comes out right.
  function send(value) {
    var was = Array.from(typed), now = Array.from(value);
    var same = 0;
    while (same < was.length && same < now.length && was[same] === now[same]) ++same;
    for (var i = same; i < was.length; ++i) call('dressup_page_key', 'Backspace');
    if (now.length > same) call('dressup_page_text', now.slice(same).join(''));
    typed = value;
  }

  // Over the field, in the letterboxed picture the canvas shows (540x960 design pixels).
  function place() {
    var box = canvas.getBoundingClientRect();
    var scale = Math.min(box.width / 540, box.height / 960);
    var left = box.left + (box.width - 540 * scale) / 2, top = box.top + (box.height - 960 * scale) / 2;
    input.style.left = (left + field[0] * scale) + 'px';
    input.style.top = (top + field[1] * scale) + 'px';
    input.style.width = Math.max(1, field[2] * scale) + 'px';
    input.style.height = Math.max(1, field[3] * scale) + 'px';
  }

  function focusNow() {
    input.focus({preventScroll: true});
    var end = input.value.length;
    try { input.setSelectionRange(end, end); } catch (e) { /* not every input type has a selection */ }
  }

  // The game's field that takes typing (after a frame that changed it): focused, where, its text.
  Module.dressupTyping = function(focused, x, y, w, h, text) {
    if (!focused) {
      field = null;
      focusAtLift = false;
      if (document.activeElement === input) input.blur();
      return;
    }
    field = [x, y, w, h];
    place();
    // Why not while composing: the input method's word in the making would be lost.
    if (!composing && text !== typed) {
      input.value = text;
      typed = text;
    }
    if (document.activeElement === input) return;
    // Why at the lift of the finger: a phone opens its keyboard for a focus that a touch gives.
    if (fingers > 0) focusAtLift = true;
    else focusNow();
  };

  input.addEventListener('compositionstart', function() { composing = true; });
  input.addEventListener('compositionend', function() {
    composing = false;
    send(input.value);
  });
  input.addEventListener('input', function() { send(input.value); });
  // The element's keys are its own (SDL's window listener never sees them, so nothing is typed
  // twice), but for the game's back key and the function keys.
  function own(e) { return e.key !== 'Escape' && !/^F\d+$/.test(e.key); }
  input.addEventListener('keydown', function(e) {
    if (!own(e)) return;
    e.stopPropagation();
    if (e.key === 'Enter' && !e.isComposing && e.keyCode !== 229) {
      e.preventDefault();
      call('dressup_page_key', 'Return');
    }
  });
  // The on-screen keyboard put away (its hide key) ends the typing as Enter does. Why only after
  // a touch: with a mouse the game's own press elsewhere ends it; and not when the whole window
  // lost the focus (another app, another tab): the element gets it back with the window.
  input.addEventListener('blur', function() {
    if (field && touched && !refocusing && document.hasFocus() && !document.hidden) call('dressup_page_key', 'Return');
  });
  input.addEventListener('keyup', function(e) { if (own(e)) e.stopPropagation(); });
  input.addEventListener('keypress', function(e) { e.stopPropagation(); });

  canvas.addEventListener('touchstart', function(e) {
    fingers = e.touches.length;
    touched = true;
  }, {passive: true});
  function lifted(e) {
    fingers = e.touches.length;
    if (fingers > 0 || !field) return;
    if (focusAtLift) {
      focusAtLift = false;
      focusNow();
      return;
    }
    // A tap on the field while it takes typing opens the keyboard the player may have put away.
    var t = e.changedTouches[0], box = canvas.getBoundingClientRect(), r = input.getBoundingClientRect();
    if (t && t.clientX >= r.left && t.clientX < r.right && t.clientY >= r.top && t.clientY < r.bottom &&
        box.width > 0 && document.activeElement === input) {
      refocusing = true;
      input.blur();
      refocusing = false;
      focusNow();
    }
  }
  canvas.addEventListener('touchend', lifted, {passive: true});
  canvas.addEventListener('touchcancel', lifted, {passive: true});
  window.addEventListener('resize', function() { if (field) place(); });
};
