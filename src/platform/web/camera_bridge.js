// The page's side of BrowserCamera.cpp: getUserMedia streams, their pictures drawn into a
// small canvas and copied into the game's buffer when a new video frame has come.
mergeInto(LibraryManager.library, {
  $GlassfulCamera: {
    stream: null,
    video: null,
    canvas: null,
    context: null,
    lastTime: -1,
    failed: false,
    // The largest side of the picture handed to the game: enough behind a glass on a phone.
    kLargestSide: 640,
    constraints: function (front) {
      return { audio: false, video: { facingMode: front ? 'user' : 'environment', width: { ideal: 1280 }, height: { ideal: 720 } } };
    },
    stopStream: function () {
      if (GlassfulCamera.stream) GlassfulCamera.stream.getTracks().forEach(function (t) { t.stop(); });
      GlassfulCamera.stream = null;
      if (GlassfulCamera.video) GlassfulCamera.video.srcObject = null;
    },
  },

  glassful_page_camera_ask__deps: ['$GlassfulCamera'],
  glassful_page_camera_ask: function () {
    var answer = function (granted) { Module._glassful_page_camera_answer(granted ? 1 : 0); };
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      console.warn('Glassful: this browser offers no camera');
      answer(false);
      return;
    }
    navigator.mediaDevices.getUserMedia(GlassfulCamera.constraints(false)).then(function (stream) {
      stream.getTracks().forEach(function (t) { t.stop(); });  // the texture opens its own when it plays
      answer(true);
    }, function (error) {
      console.warn('Glassful: camera refused: ' + error.name);
      answer(false);
    });
  },

  glassful_page_camera_start__deps: ['$GlassfulCamera'],
  glassful_page_camera_start: function (front) {
    var cam = GlassfulCamera;
    cam.stopStream();
    cam.failed = false;
    cam.lastTime = -1;
    if (!cam.video) {
      cam.video = document.createElement('video');
      cam.video.muted = true;
      cam.video.playsInline = true;
      cam.video.setAttribute('playsinline', '');
      cam.canvas = document.createElement('canvas');
      cam.context = cam.canvas.getContext('2d', { willReadFrequently: true });
    }
    var asked = cam.asked = {};
    navigator.mediaDevices.getUserMedia(cam.constraints(!!front)).then(function (stream) {
      if (cam.asked !== asked) {  // stopped or started again meanwhile
        stream.getTracks().forEach(function (t) { t.stop(); });
        return;
      }
      cam.stream = stream;
      stream.getTracks().forEach(function (t) { t.onended = function () { if (cam.stream === stream) cam.failed = true; }; });
      cam.video.srcObject = stream;
      return cam.video.play();
    }).catch(function (error) {
      if (cam.asked !== asked) return;
      console.warn('Glassful: the camera did not start: ' + error.name);
      cam.failed = true;
    });
  },

  glassful_page_camera_stop__deps: ['$GlassfulCamera'],
  glassful_page_camera_stop: function () {
    GlassfulCamera.asked = null;
    GlassfulCamera.stopStream();
  },

  glassful_page_camera_poll__deps: ['$GlassfulCamera'],
  glassful_page_camera_poll: function (widthOut, heightOut) {
    var cam = GlassfulCamera;
    if (cam.failed) return -1;
    var video = cam.video;
    if (!cam.stream || !video || video.readyState < 2 || !video.videoWidth) return 0;
    if (video.currentTime === cam.lastTime) return 0;
    cam.lastTime = video.currentTime;
    var scale = Math.min(1, cam.kLargestSide / Math.max(video.videoWidth, video.videoHeight));
    var width = Math.max(1, Math.round(video.videoWidth * scale));
    var height = Math.max(1, Math.round(video.videoHeight * scale));
    if (cam.canvas.width !== width || cam.canvas.height !== height) {
      cam.canvas.width = width;
      cam.canvas.height = height;
    }
    cam.context.drawImage(video, 0, 0, width, height);
    HEAP32[widthOut >> 2] = width;
    HEAP32[heightOut >> 2] = height;
    return 1;
  },

  glassful_page_camera_copy__deps: ['$GlassfulCamera'],
  glassful_page_camera_copy: function (rgba) {
    var cam = GlassfulCamera;
    var pixels = cam.context.getImageData(0, 0, cam.canvas.width, cam.canvas.height).data;
    HEAPU8.set(pixels, rgba);
  },
});
