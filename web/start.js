// ------------------------------------------------------------ events

// start: the page's events and keys, and the module loaded. Takes from
// page, link and comparison; gives nothing.
(() => {
  const { $, fields, radios, withCore, useCore, calculate, say, copy, setupText } = page;
  const { remember, rememberSoon, holdsSetup, applySetup, saveFile, openFile } = link;
  let lastCalculatorFocus = fields[0];
  document.addEventListener('focusin', (event) => {
    if (!comparison.contains(event.target)) lastCalculatorFocus = event.target;
  });

  for (const field of fields) field.addEventListener('input', () => { calculate(); rememberSoon(); });
  for (const radio of radios) {
    radio.addEventListener('change', () => { calculate(); rememberSoon(); });
  }
  $('CompareButton').addEventListener('click', () => comparison.open());
  $('CloseComparison').addEventListener('click', () => comparison.close());
  $('CopyResults').addEventListener('click', withCore(() => copy(setupText(), 'расчёт')));
  // A link from a page opened as a file opens only where that file is.
  $('CopyLink').addEventListener('click', withCore(() => {
    remember();
    copy(location.href, location.protocol === 'file:' ? 'ссылка на расчёт (она откроется только там, где есть этот файл)'
      : 'ссылка на расчёт');
  }));
  $('CopyPlain').addEventListener('click', withCore(() => copy(comparison.plainText(), 'расчёт и таблица')));
  $('SaveFile').addEventListener('click', withCore(saveFile));
  $('OpenFile').addEventListener('click', () => $('SetupFileInput').click());
  $('SetupFileInput').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';  // so that the same file may be opened again
    withCore(openFile)(file);
  });
  // A file dropped anywhere on the page opens as a setup.
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    if (!event.dataTransfer || !event.dataTransfer.files.length) return;
    event.preventDefault();
    withCore(openFile)(event.dataTransfer.files[0]);
  });
  $('CopyTable').addEventListener('click', withCore(() => copy(comparison.tableText(), 'таблица для электронной таблицы')));
  $('CopySettings').addEventListener('click', withCore(() => copy(comparison.settingsText(), 'настройки контроллера')));

  // Alt+1 .. Alt+7 go to the numbered entries, as on the desktop: item 6 is
  // the selected connection.
  const items = { 1: 'Edit1', 2: 'Edit2', 3: 'Edit3', 4: 'Edit5', 5: 'Edit4', 7: 'Edit6' };
  function goToItem(n) {
    if (n === 6) (radios.find((r) => r.checked) || radios[0]).focus();
    else { $(items[n]).focus(); $(items[n]).select(); }
  }

  document.addEventListener('keydown', (event) => {
    const digit = /^Digit([1-7])$/.exec(event.code);
    if (event.altKey && !event.ctrlKey && !event.metaKey && digit) {
      event.preventDefault();
      goToItem(Number(digit[1]));
    } else if (event.key === 'F2') {
      event.preventDefault();
      if (comparison.isOpen() && comparison.contains(document.activeElement)) lastCalculatorFocus.focus();
      else comparison.open();
    } else if (event.key === 'F3' && comparison.isOpen()) {
      event.preventDefault();
      comparison.switchView();
    } else if (event.key === 'Escape' && comparison.isOpen()) {
      event.preventDefault();
      comparison.close();
    } else if (event.ctrlKey && event.shiftKey && (event.key === 'C' || event.key === 'c')) {
      // The controller's settings where they are shown; the calculation elsewhere.
      event.preventDefault();
      const settings = comparison.contains(document.activeElement) ? comparison.settingsText() : '';
      if (settings) copy(settings, 'настройки контроллера');
      else copy(setupText(), 'расчёт');
    } else if (event.ctrlKey && !event.shiftKey && (event.key === 'c' || event.key === 'C') &&
               comparison.contains(document.activeElement) && !String(window.getSelection())) {
      event.preventDefault();
      copy(comparison.plainText(), 'расчёт и таблица');
    }
  });

  window.addEventListener('hashchange', () => { if (page.core && applySetup(location.hash)) calculate(); });

  // ------------------------------------------------------------ start

  function started(loaded) {
    // As on the desktop, no pass runs at start, unless the address carries a setup.
    useCore(loaded, () => holdsSetup(location.hash) && applySetup(location.hash));
    // The plan's choices in a task of their own: the page takes keys first.
    setTimeout(comparison.choices);
  }

  function failed(error) { say('Не удалось загрузить вычислитель: ' + error.message); }

  const inline = document.getElementById('DravolinModule');
  if (inline) {
    // The page's own module, packed, small enough to unpack and compile at
    // once: the page is ready when its script has run.
    const decode = (element) => {
      const base64 = element.textContent.trim();
      if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
      const text = atob(base64);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return bytes;
    };
    let bytes = null;
    try {
      bytes = DravolinInflate.fromText(decode(document.getElementById('DravolinInflater')), inline.textContent.trim(),
        Number(inline.dataset.size));
    } catch (error) {
      bytes = null;
      failed(error);
    }
    let loaded = null;
    if (bytes) {
      try {
        loaded = DravolinCore.loadSync(bytes);
      } catch (error) {
        DravolinCore.load(bytes).then(started, failed);  // where a browser will not compile on this thread
      }
    }
    // Outside the try: a fault in the first pass shows, and does not load the module twice.
    if (loaded) started(loaded);
  } else {
    fetch('dravolin.wasm')
      .then((r) => { if (!r.ok) throw new Error(`dravolin.wasm: ${r.status}`); return r.arrayBuffer(); })
      .then((bytes) => DravolinCore.load(bytes)).then(started, failed);
  }

  if (!inline && 'serviceWorker' in navigator && location.protocol !== 'file:') {
    // A new build's worker takes over once it has all of its files: the page
    // then loads again from them, with the setup kept in the address.
    const hadController = Boolean(navigator.serviceWorker.controller);
    let reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!hadController || reloading) return;
      reloading = true;
      remember();
      location.reload();
    });
    navigator.serviceWorker.register('sw.js').catch(() => { /* no offline copy, the page still works */ });
  }
})();
