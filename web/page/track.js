// The track panel under the window: after each calculation that ended
// without a fault, the leading line along its whole track from the window's
// fields, as the core computes it (every figure shown is a text of the
// core's): a plan of the corridor, a profile of the vertical angle with the
// band of a good line, one sentence, and the table behind both charts for a
// reader. The page only places what the core gives; it computes no figure.
(function () {
  'use strict';

  const kPoints = 200;
  const kSvg = 'http://www.w3.org/2000/svg';

  const escape = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;')
    .replace(/>/g, '&gt;').replace(/"/g, '&quot;');

  const form = document.getElementById('Form1');
  const panel = document.createElement('section');
  panel.id = 'Track';
  panel.className = 'track';
  panel.hidden = true;
  panel.setAttribute('aria-labelledby', 'TrackTitle');
  panel.innerHTML =
    '<h2 id="TrackTitle" class="track-title">Створ на всём пути</h2>' +
    '<p id="TrackDate" class="track-date"></p>' +
    '<figure class="track-figure"><div id="TrackPlan" class="track-chart"></div>' +
    '<figcaption>План: коридор, в котором знаки видны в створе</figcaption></figure>' +
    '<figure class="track-figure"><div id="TrackProfile" class="track-chart"></div>' +
    '<figcaption>Профиль: вертикальный угол створа</figcaption></figure>' +
    '<p id="TrackSentence" class="track-sentence" role="status" aria-live="polite"></p>' +
    '<details class="track-details"><summary>Таблица значений</summary>' +
    '<table id="TrackTable" class="track-table"><caption>Створ по точкам пути</caption>' +
    // Soft hyphens in the headings' long words, so that on a phone the
    // table is no wider than the screen.
    '<thead><tr><th scope="col">Рас&shy;стояние от ПСЗ, км</th>' +
    '<th scope="col">Полу&shy;ширина кори&shy;дора, м</th>' +
    '<th scope="col">Верти&shy;кальный угол, мин</th><th scope="col">От 2 до 14 мин</th></tr></thead>' +
    '<tbody></tbody></table></details>';
  form.after(panel);
  const byId = (id) => document.getElementById(id);
  const plan = byId('TrackPlan');
  const profile = byId('TrackProfile');
  const sentence = byId('TrackSentence');
  const tableBody = panel.querySelector('tbody');
  const date = byId('TrackDate');

  let last = null; // the figures drawn, for a redraw at another width
  const faultDialog = byId('Fault');
  // The close event comes a task later: by then the panel may have opened
  // the dialog again.
  faultDialog.addEventListener('close', () => {
    if (!faultDialog.open) delete faultDialog.dataset.from;
  });

  // A scale from the numbers' span onto pixels.
  function scale(from, to, pixelsFrom, pixelsTo) {
    const span = to - from || 1;
    return (v) => pixelsFrom + ((v - from) / span) * (pixelsTo - pixelsFrom);
  }

  function chartWidth() {
    const room = panel.clientWidth || 600;
    return Math.max(280, Math.min(640, room));
  }

  const kMargin = { left: 58, right: 14, top: 14, bottom: 44 };
  const kHeight = 240;

  function svgOpen(width, id, label) {
    return `<svg xmlns="${kSvg}" class="track-svg" width="${width}" height="${kHeight}" ` +
      `viewBox="0 0 ${width} ${kHeight}" role="img" aria-labelledby="${id}Title">` +
      `<title id="${id}Title">${escape(label)}</title>`;
  }

  // Frame, distance ticks and the two axis titles.
  function axes(width, x, ticks, yTicks, y, yTitle) {
    const bottom = kHeight - kMargin.bottom;
    let out = `<rect class="track-frame" x="${kMargin.left}" y="${kMargin.top}" ` +
      `width="${width - kMargin.left - kMargin.right}" height="${bottom - kMargin.top}"/>`;
    for (const tick of ticks) {
      const at = x(tick.x.at);
      out += `<line class="track-tick" x1="${at}" x2="${at}" y1="${bottom}" y2="${bottom + 4}"/>` +
        `<text class="track-label" x="${at}" y="${bottom + 16}" text-anchor="middle">${escape(tick.x.text)}</text>`;
    }
    for (const tick of yTicks) {
      const at = y(tick.at);
      out += `<line class="track-tick" x1="${kMargin.left - 4}" x2="${kMargin.left}" y1="${at}" y2="${at}"/>` +
        `<text class="track-label" x="${kMargin.left - 6}" y="${at + 4}" text-anchor="end">${escape(tick.text)}</text>`;
    }
    out += `<text class="track-axis" x="${(kMargin.left + width - kMargin.right) / 2}" y="${kHeight - 6}" ` +
      'text-anchor="middle">Расстояние от ПСЗ, км</text>' +
      `<text class="track-axis" transform="translate(14 ${(kMargin.top + bottom) / 2}) rotate(-90)" ` +
      `text-anchor="middle">${escape(yTitle)}</text>`;
    return out;
  }

  function drawPlan(data, width) {
    const points = data.points;
    const spacing = data.spacing.at;
    const xs = [0, -spacing, ...points.map((p) => p.x.at)];
    const x = scale(Math.min(...xs), Math.max(...xs), kMargin.left + 14, width - kMargin.right - 14);
    const widest = Math.max(Math.abs(data.deviation.at), ...points.map((p) => Math.abs(p.w.at))) * 1.2 || 1;
    const y = scale(widest, -widest, kMargin.top, kHeight - kMargin.bottom);
    const upper = points.map((p) => `${x(p.x.at)},${y(p.w.at)}`);
    const lower = points.map((p) => `${x(p.x.at)},${y(-p.w.at)}`).reverse();
    const corridor = [`${x(0)},${y(0)}`, ...upper, ...lower].join(' ');
    const end = points[points.length - 1];
    const at = x(data.range.at);
    let out = svgOpen(width, 'TrackPlan', `План коридора до ${data.range.text} км: ` +
      `полуширина у конца ${end.w.text} м, допустимое уклонение ${data.deviation.text} м`);
    out += axes(width, x, data.ticks, [data.deviation, data.zero, data.deviationBelow], y,
      'Боковое уклонение, м');
    out += `<polygon class="track-corridor" points="${corridor}"/>` +
      `<line class="track-course" x1="${x(0)}" x2="${at}" y1="${y(0)}" y2="${y(0)}"/>` +
      `<line class="track-allowed" x1="${at}" x2="${at}" y1="${y(data.deviation.at)}" y2="${y(-data.deviation.at)}"/>` +
      `<text class="track-note" x="${at - 4}" y="${y(data.deviation.at) - 4}" text-anchor="end">` +
      `p = ${escape(data.deviation.text)} м</text>`;
    for (const [name, place] of [['ПСЗ', 0], ['ЗСЗ', -spacing]]) {
      out += `<circle class="track-mark" cx="${x(place)}" cy="${y(0)}" r="4"/>` +
        `<text class="track-note" x="${x(place)}" y="${y(0) - 8}" text-anchor="middle">${name}</text>`;
    }
    return out + '</svg>';
  }

  function drawProfile(data, width) {
    const points = data.points;
    const angles = points.map((p) => p.b.at);
    const xs = [0, ...points.map((p) => p.x.at)];
    const x = scale(Math.min(...xs), Math.max(...xs), kMargin.left + 6, width - kMargin.right - 6);
    const top = Math.min(Math.max(16, ...angles), 48);
    const bottomAngle = Math.max(Math.min(0, ...angles), -16);
    const y = scale(top, bottomAngle, kMargin.top, kHeight - kMargin.bottom);
    const observed = points.find((p) => p.observed);
    let out = svgOpen(width, 'TrackProfile', `Профиль вертикального угла до ${data.range.text} км` +
      (observed ? `; в точке ${observed.x.text} км угол ${observed.b.text} мин` : ''));
    out += `<clipPath id="TrackProfileClip"><rect x="${kMargin.left}" y="${kMargin.top}" ` +
      `width="${width - kMargin.left - kMargin.right}" height="${kHeight - kMargin.top - kMargin.bottom}"/></clipPath>`;
    out += `<rect class="track-band" x="${kMargin.left}" y="${y(data.high.at)}" ` +
      `width="${width - kMargin.left - kMargin.right}" height="${y(data.low.at) - y(data.high.at)}"/>`;
    out += axes(width, x, data.ticks, [data.high, data.low, data.zero], y, 'Вертикальный угол, мин');
    out += `<polyline class="track-angle" clip-path="url(#TrackProfileClip)" points="${points
      .map((p) => `${x(p.x.at)},${y(p.b.at)}`).join(' ')}"/>`;
    // Where the good stretches begin and end: the line leaves the band there.
    for (const edge of edges(points)) {
      const at = x(edge.x.at);
      out += `<line class="track-edge" x1="${at}" x2="${at}" y1="${kMargin.top}" y2="${kHeight - kMargin.bottom}"/>` +
        `<text class="track-edge-label" x="${at + 3}" y="${kMargin.top + 12}">${escape(edge.x.text)}</text>`;
    }
    if (observed) {
      const cx = x(observed.x.at);
      const cy = Math.min(Math.max(y(observed.b.at), kMargin.top), kHeight - kMargin.bottom);
      out += `<circle id="TrackObserved" class="track-observed" cx="${cx}" cy="${cy}" r="5"/>` +
        `<text class="track-note" x="${cx - 8}" y="${cy - 8}" text-anchor="end">${escape(observed.b.text)}′</text>`;
    }
    return out + '</svg>';
  }

  // The stretches of points within the band, as [first, last] pairs.
  function stretches(points) {
    const runs = [];
    for (const [i, point] of points.entries()) {
      if (!point.within) continue;
      if (i > 0 && points[i - 1].within) runs[runs.length - 1][1] = point;
      else runs.push([point, point]);
    }
    return runs;
  }

  // Where the line leaves the band or comes back into it: at each change,
  // the point of the two that lies within.
  function edges(points) {
    const out = [];
    for (let i = 1; i < points.length; ++i) {
      if (points[i].within !== points[i - 1].within) out.push(points[i].within ? points[i] : points[i - 1]);
    }
    return out;
  }

  function sentenceOf(data) {
    const points = data.points;
    const first = points[0];
    const end = points[points.length - 1];
    const band = `от ${data.low.text} до ${data.high.text} мин`;
    const runs = stretches(points);
    let where;
    if (runs.length === 0) {
      where = `Вертикальный угол нигде на пути от ${first.x.text} до ${end.x.text} км от ПСЗ ` +
        `не лежит в пределах ${band}`;
    } else if (runs.length === 1 && runs[0][0] === first && runs[0][1] === end) {
      where = `Вертикальный угол в пределах ${band} на всём пути от ${first.x.text} до ${end.x.text} км от ПСЗ`;
    } else {
      where = `Вертикальный угол в пределах ${band} на ${runs.length > 1 ? 'участках' : 'участке'} ` +
        runs.map(([a, b]) => (a === b ? `${a.x.text} км` : `от ${a.x.text} до ${b.x.text} км`)).join(', ') +
        ' от ПСЗ';
    }
    return `${where}; чтобы на расстоянии ${data.range.text} км угол был не меньше ${data.low.text} мин, ` +
      `высота ЗСЗ должна быть не меньше ${data.height.text} м.`;
  }

  function tableOf(data) {
    return data.points.map((p) => `<tr${p.observed ? ' class="track-observed-row"' : ''}>` +
      `<th scope="row">${escape(p.x.text)}${p.observed ? ' (точка наблюдения)' : ''}</th>` +
      `<td>${escape(p.w.text)}</td><td>${escape(p.b.text)}</td><td>${p.within ? 'да' : 'нет'}</td></tr>`)
      .join('');
  }

  function draw(data) {
    const width = chartWidth();
    plan.innerHTML = drawPlan(data, width);
    profile.innerHTML = drawProfile(data, width);
    sentence.textContent = sentenceOf(data);
    tableBody.innerHTML = tableOf(data);
    date.textContent = `Расчёт от ${new Date().toLocaleDateString('ru-RU')}`;
    panel.hidden = false;
  }

  function clear() {
    last = null;
    panel.hidden = true;
    plan.textContent = '';
    profile.textContent = '';
    sentence.textContent = '';
    tableBody.textContent = '';
  }

  // Many calculations in one task (a script's clicks) are drawn once, at
  // its end; a person's click is drawn straight after it.
  let due = null;
  function update(detail) {
    if (due) {
      due = detail;
      return;
    }
    due = detail;
    queueMicrotask(() => {
      const { core, reportFault } = due;
      due = null;
      core._stvor_track(kPoints);
      // Each place comes as [m, e], m * 2 ** e, kept within what a drawing needs.
      const data = JSON.parse(core.trackJson, (key, value) => (key === 'at'
        ? Math.min(Math.max(value[0] * 2 ** value[1], -1e300), 1e300) : value));
      if (data.state === 'ok') {
        last = data;
        draw(data);
      } else {
        clear();
        if (data.state === 'fault') {
          // The window's dialog, as a button's fault; marked as the panel's
          // until it closes.
          reportFault(data.fault);
          faultDialog.dataset.from = 'track';
        }
      }
      panel.dataset.state = data.state;
      document.dispatchEvent(new CustomEvent('stvor-track-drawn'));
    });
  }

  document.addEventListener('stvor-calculated', (event) => update(event.detail));
  let resizing = 0;
  window.addEventListener('resize', () => {
    if (!last || resizing) return;
    resizing = requestAnimationFrame(() => {
      resizing = 0;
      if (last) draw(last);
    });
  });
})();
