// SPDX-License-Identifier: MIT
// The page's side of the web backend (gui/web/page.h), linked into the program's script by
// emscripten: the elements for the gadgets, their canvases, and the page's input handed to the
// program (page_input.cpp). Elements are named by the numbers the backend gives them. A light
// gadget (a ring) is drawn on its panel's canvas; its own element draws nothing and lets the
// pointer through, and is there for assistive technology only.

var ZirkeltonPageLibrary = {
  $ZirkeltonPage: {
    elements: {},
    window: null,       // the window's element, #zirkelton
    windowNumber: 0,
    width: 0,
    height: 0,
    left: 0,            // where the window stands in the document, in CSS pixels
    top: 0,
    siteIcons: null,    // the page's own icon links, while the program's icon stands instead
    programIcon: null,
    pressHidden: false, // the page was not to see the last press
    exitStatus: null,   // the program's exit status, once it has ended
    measure: null,      // a canvas's context that measures texts

    // The number of a mouse button as the program counts them (0 for those it does not), and its
    // bit in the buttons held.
    buttonNumber: function(button) { return [1, 3, 2][button] || 0; },
    buttonBit: function(button) { return [1, 4, 2, 8, 16][button] || 0; },
    // The button a move reports as held: left, then right, then middle.
    heldButton: function(buttons) { return buttons & 1 ? 1 : buttons & 2 ? 2 : buttons & 4 ? 3 : 0; },

    // Where an event lies in the window's client area, in whole CSS pixels. The window stands
    // where centre() put it in the document, so that no event has to wait for a layout of the page
    // that the last one changed.
    at: function(event) {
      return [Math.floor(event.pageX - ZirkeltonPage.left), Math.floor(event.pageY - ZirkeltonPage.top)];
    },

    // The window stands in the middle of the page, on a whole CSS pixel that is a whole device
    // pixel as well where one lies within a few: the browser moves a box that starts inside a
    // device pixel onto the next one, and its canvases with it.
    centre: function() {
      var window = ZirkeltonPage.window;
      if (!window) return;
      var ratio = devicePixelRatio;
      var snap = function(free) {
        var middle = Math.max(0, Math.floor(free / 2));
        for (var at = middle; at >= 0 && at > middle - 8; --at) {
          if (Math.abs(at * ratio - Math.round(at * ratio)) < 1e-6) return at;
        }
        return middle;
      };
      ZirkeltonPage.left = snap(innerWidth - ZirkeltonPage.width);
      ZirkeltonPage.top = snap(innerHeight - ZirkeltonPage.height);
      window.style.left = ZirkeltonPage.left + 'px';
      window.style.top = ZirkeltonPage.top + 'px';
    },

    // A press, a release or a move of the pointer, with the buttons it changes.
    pointer: function(event) {
      var window = ZirkeltonPage.window;
      if (!window || ZirkeltonPage.exitStatus !== null) return;
      var point = ZirkeltonPage.at(event);
      var bit = ZirkeltonPage.buttonBit(event.button);
      var hidden;
      if (event.type === 'pointermove' && event.button === -1) {
        hidden = _ZirkeltonPointerMoved(point[0], point[1], ZirkeltonPage.heldButton(event.buttons));
      } else if (event.type === 'pointerdown' || (event.type === 'pointermove' && (event.buttons & bit))) {
        // A second button pressed while one is held comes as a move with that button.
        hidden = _ZirkeltonPointerPressed(ZirkeltonPage.buttonNumber(event.button), point[0], point[1],
                                          (event.buttons & ~bit) === 0 ? 1 : 0);
        ZirkeltonPage.pressHidden = hidden !== 0;
        // The window holds the pointer while a panel holds the capture, so that the moves and the
        // release outside it still come.
        if (hidden || _ZirkeltonPointerCaptured()) window.setPointerCapture(event.pointerId);
      } else {
        hidden = _ZirkeltonPointerReleased(ZirkeltonPage.buttonNumber(event.button), point[0], point[1],
                                           event.buttons === 0 ? 1 : 0);
      }
      if (hidden) event.preventDefault();
    },

    // A new device pixel ratio (a zoom, another screen) is told to the program, once each time.
    watchRatio: function() {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function() {
        ZirkeltonPage.centre();
        _ZirkeltonScreenChanged();
        ZirkeltonPage.watchRatio();
      }, {once: true});
    },

    canvasOf: function(element) { return ZirkeltonPage.elements[element].firstChild; },
    // A radio button's own input, or the element itself.
    controlOf: function(element) {
      var made = ZirkeltonPage.elements[element];
      return made.classList.contains('zirkelton-button') ? made.firstChild : made;
    },
  },

  zirkelton_start__deps: ['$ZirkeltonPage'],
  zirkelton_start: function() {
    ['pointerdown', 'pointerup', 'pointermove'].forEach(function(type) {
      document.addEventListener(type, ZirkeltonPage.pointer, true);
    });
    document.addEventListener('dblclick', function(event) {
      if (ZirkeltonPage.window && _ZirkeltonPointerDoubleClicked()) event.preventDefault();
    }, true);
    document.addEventListener('contextmenu', function(event) {
      if (ZirkeltonPage.pressHidden) event.preventDefault();
    }, true);
    addEventListener('resize', ZirkeltonPage.centre);
    ZirkeltonPage.watchRatio();
    // Closing the tab closes the window, which ends the program.
    addEventListener('pagehide', function() {
      if (!ZirkeltonPage.window || ZirkeltonPage.exitStatus !== null) return;
      try {
        _ZirkeltonCloseAsked(ZirkeltonPage.windowNumber);
      } catch (ended) {
        if (!(ended instanceof ExitStatus)) throw ended;
        ZirkeltonPage.exitStatus = ended.status;
      }
    });
  },

  zirkelton_create__deps: ['$ZirkeltonPage', 'malloc', 'free'],
  zirkelton_create: function(element, kind, parent, reportsMouse, light) {
    var made;
    switch (light ? -1 : kind) {
      case -1:  // a light gadget: the group a screen reader tells of, over its place on the canvas
        made = document.createElement('div');
        made.className = 'zirkelton-light';
        made.setAttribute('role', 'group');
        if (reportsMouse) made.classList.add('zirkelton-reports-mouse');
        break;
      case 0:  // the window
        made = document.createElement('div');
        made.id = 'zirkelton';
        made.setAttribute('role', 'group');
        ZirkeltonPage.window = made;
        ZirkeltonPage.windowNumber = element;
        break;
      case 1:  // a panel: its canvas lies beneath everything in it
        made = document.createElement('div');
        made.className = 'zirkelton-panel';
        made.setAttribute('role', 'group');
        var canvas = document.createElement('canvas');
        canvas.width = canvas.height = 0;
        canvas.setAttribute('aria-hidden', 'true');
        made.appendChild(canvas);
        if (reportsMouse) made.classList.add('zirkelton-reports-mouse');
        break;
      case 2:  // a label
        made = document.createElement('div');
        made.className = 'zirkelton-label';
        break;
      case 3:  // a radio button: its label covers the gadget, so a click anywhere in it selects it
        made = document.createElement('label');
        made.className = 'zirkelton-button';
        var input = document.createElement('input');
        input.type = 'radio';
        input.name = 'zirkelton-group-' + parent;
        // Every selection by the user is an action, also of the button selected already; the
        // program's own selection clicks nothing.
        input.addEventListener('click', function() { _ZirkeltonButtonChosen(element); });
        made.appendChild(input);
        made.appendChild(document.createElement('span'));
        break;
      case 4:  // a text field
        made = document.createElement('input');
        made.type = 'text';
        made.className = 'zirkelton-field';
        made.spellcheck = false;
        made.autocomplete = 'off';
        made.addEventListener('input', function() {
          var size = lengthBytesUTF8(made.value) + 1;
          var text = _malloc(size);
          stringToUTF8(made.value, text, size);
          _ZirkeltonFieldEdited(element, text);
          _free(text);
        });
        break;
    }
    made.dataset.zirkelton = element;
    if (kind === 0) {
      document.body.appendChild(made);
    } else {
      // The first made lies on top: each child below every earlier sibling.
      var into = ZirkeltonPage.elements[parent];
      made.style.zIndex = 1000 - into.querySelectorAll(':scope > [data-zirkelton]').length;
      into.appendChild(made);
    }
    ZirkeltonPage.elements[element] = made;
  },

  zirkelton_destroy__deps: ['$ZirkeltonPage'],
  zirkelton_destroy: function(window) {
    var made = ZirkeltonPage.elements[window];
    made.querySelectorAll('[data-zirkelton]').forEach(function(inside) {
      delete ZirkeltonPage.elements[inside.dataset.zirkelton];
    });
    delete ZirkeltonPage.elements[window];
    if (ZirkeltonPage.window === made) ZirkeltonPage.window = null;
    made.remove();
  },

  zirkelton_place__deps: ['$ZirkeltonPage'],
  zirkelton_place: function(element, left, top, width, height) {
    var made = ZirkeltonPage.elements[element];
    made.style.width = width + 'px';
    made.style.height = height + 'px';
    if (made === ZirkeltonPage.window) {
      ZirkeltonPage.width = width;
      ZirkeltonPage.height = height;
      ZirkeltonPage.centre();
      return;
    }
    made.style.left = left + 'px';
    made.style.top = top + 'px';
    if (made.classList.contains('zirkelton-panel')) {
      made.firstChild.style.width = width + 'px';
      made.firstChild.style.height = height + 'px';
    }
  },

  zirkelton_show__deps: ['$ZirkeltonPage'],
  zirkelton_show: function(element, shown) { ZirkeltonPage.elements[element].hidden = !shown; },

  zirkelton_enable__deps: ['$ZirkeltonPage'],
  zirkelton_enable: function(element, enabled) {
    var control = ZirkeltonPage.controlOf(element);
    if (control instanceof HTMLInputElement) control.disabled = !enabled;
    else if (enabled) control.removeAttribute('aria-disabled');
    else control.setAttribute('aria-disabled', 'true');
  },

  zirkelton_text__deps: ['$ZirkeltonPage'],
  zirkelton_text: function(element, text) {
    var made = ZirkeltonPage.elements[element];
    text = UTF8ToString(text);
    if (made === ZirkeltonPage.window) {
      document.title = text;
      made.setAttribute('aria-label', text);
    } else if (made instanceof HTMLInputElement) {
      made.value = text;
    } else if (made.classList.contains('zirkelton-button')) {
      made.lastChild.textContent = text;
    } else {
      made.textContent = text;
    }
  },

  zirkelton_select__deps: ['$ZirkeltonPage'],
  zirkelton_select: function(element, selected) { ZirkeltonPage.controlOf(element).checked = selected !== 0; },

  zirkelton_tooltip__deps: ['$ZirkeltonPage'],
  // The title shows over the whole gadget; on a radio button's input as well, where assistive
  // technology reads it as the button's description.
  zirkelton_tooltip: function(element, text) {
    var made = ZirkeltonPage.elements[element];
    var control = ZirkeltonPage.controlOf(element);
    text = UTF8ToString(text);
    [made, control].forEach(function(titled) {
      if (text) titled.title = text;
      else titled.removeAttribute('title');
    });
  },

  zirkelton_accessible__deps: ['$ZirkeltonPage'],
  zirkelton_accessible: function(element, description, text) {
    var attribute = description ? 'aria-description' : 'aria-label';
    var control = ZirkeltonPage.controlOf(element);
    text = UTF8ToString(text);
    if (text) control.setAttribute(attribute, text);
    else control.removeAttribute(attribute);
  },

  zirkelton_paint__deps: ['$ZirkeltonPage'],
  zirkelton_paint: function(element, rgba, width, height) {
    var canvas = ZirkeltonPage.canvasOf(element);
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (width === 0 || height === 0) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  },

  zirkelton_paint_part__deps: ['$ZirkeltonPage'],
  zirkelton_paint_part: function(element, rgba, left, top, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    ZirkeltonPage.canvasOf(element).getContext('2d').putImageData(new ImageData(pixels, width, height), left, top);
  },

  zirkelton_icon__deps: ['$ZirkeltonPage'],
  zirkelton_icon: function(rgba, width, height) {
    var head = document.head;
    if (ZirkeltonPage.siteIcons === null) {
      ZirkeltonPage.siteIcons = Array.prototype.slice.call(head.querySelectorAll('link[rel~="icon"]'));
    }
    if (ZirkeltonPage.programIcon) ZirkeltonPage.programIcon.remove();
    ZirkeltonPage.programIcon = null;
    if (width === 0 || height === 0) {
      ZirkeltonPage.siteIcons.forEach(function(link) { head.appendChild(link); });
      return;
    }
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    ZirkeltonPage.siteIcons.forEach(function(link) { link.remove(); });
    var link = document.createElement('link');
    link.rel = 'icon';
    link.href = canvas.toDataURL('image/png');
    head.appendChild(link);
    ZirkeltonPage.programIcon = link;
  },

  zirkelton_pointer__deps: ['$ZirkeltonPage'],
  zirkelton_pointer: function(shape) {
    var classes = ZirkeltonPage.window.classList;
    classes.toggle('zirkelton-crosshair', shape === 4);
    classes.toggle('zirkelton-hand', shape === 12);
  },

  zirkelton_font_pixels__deps: ['$ZirkeltonPage'],
  zirkelton_font_pixels: function() { return parseFloat(getComputedStyle(ZirkeltonPage.window).fontSize); },

  zirkelton_set_font_pixels__deps: ['$ZirkeltonPage'],
  zirkelton_set_font_pixels: function(pixels) { ZirkeltonPage.window.style.fontSize = pixels + 'px'; },

  zirkelton_text_width__deps: ['$ZirkeltonPage'],
  zirkelton_text_width: function(text, pixels) {
    if (!ZirkeltonPage.measure) ZirkeltonPage.measure = document.createElement('canvas').getContext('2d');
    var style = getComputedStyle(ZirkeltonPage.window);
    ZirkeltonPage.measure.font = style.fontStyle + ' ' + style.fontWeight + ' ' + pixels + 'px ' + style.fontFamily;
    return ZirkeltonPage.measure.measureText(UTF8ToString(text)).width;
  },

  zirkelton_device_ratio: function() { return devicePixelRatio; },

  zirkelton_button_face__deps: ['$ZirkeltonPage'],
  zirkelton_button_face: function() {
    var channels = getComputedStyle(ZirkeltonPage.window).backgroundColor.match(/\d+/g).map(Number);
    return (0xFF000000 | channels[0] << 16 | channels[1] << 8 | channels[2]) >>> 0;
  },
};

mergeInto(LibraryManager.library, ZirkeltonPageLibrary);
