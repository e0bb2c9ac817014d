// Reads what the tests check out of the game's scene dump (the JSON of --dump-scene): which
// screen is up, the coins, the glass, the camera and the texts on show.
function* walk(objects, path = '', parentActive = true) {
  for (const o of objects ?? []) {
    const p = `${path}/${o.name}`;
    const active = parentActive && o.active !== false;
    yield { object: o, path: p, active };
    yield* walk(o.children, p, active);
  }
}

function component(object, type) {
  return (object.components ?? []).find((c) => c.type === type && c.enabled !== false);
}

function allObjects(dump) {
  return (dump.scenes ?? []).flatMap((s) => [...walk(s.objects, s.name)]);
}

function activeAt(objects, suffix) {
  return objects.some((o) => o.active && o.path.endsWith(suffix));
}

// Which screen a player sees, from the front: the loading screen covers the menu's screens.
function screenOf(objects, sceneNames) {
  if (activeAt(objects, 'Canvas/loading')) return 'loading';
  if (sceneNames.includes('Main')) return 'game';
  if (activeAt(objects, 'Canvas/choiceScreen')) return 'choice';
  if (activeAt(objects, 'Canvas/startScreen')) return 'start';
  return 'unknown';
}

export function readScene(dump) {
  const objects = allObjects(dump);
  const sceneNames = (dump.scenes ?? []).map((s) => s.name).filter((n) => n !== 'persistent');
  const find = (type) => objects.map((o) => ({ ...o, c: component(o.object, type) })).find((o) => o.c);
  const setting = find('Setting')?.c ?? {};
  const mode = find('GameMode')?.c;
  const camera = find('NokWebCamera');
  const texts = objects
    .filter((o) => o.active)
    .map((o) => component(o.object, 'Text')?.text)
    .filter((t) => typeof t === 'string' && t.length > 0);
  // The start screen's switches, by kind: on when showing their second picture.
  const switches = {};
  for (const o of objects) {
    const sw = component(o.object, 'NokButtonSwitch');
    if (sw) switches[sw.buttonType] = component(o.object, 'Image')?.sprite === sw.spriteList?.[1];
  }
  return {
    scenes: sceneNames,
    screen: screenOf(objects, sceneNames),
    coin: setting.coin,
    choose: setting.choose,
    glass: mode && { full: mode.full, isFull: mode.isFull, isEmpty: mode.isEmpty, fruitCount: mode.fruitCount },
    camera: camera && { shown: camera.active, playing: camera.c.isPlaying },
    switches,
    popup: activeAt(objects, 'ads_popup'),
    texts,
  };
}
